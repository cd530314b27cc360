#pragma once

// "Задание…": an exercise with nice numbers for the grid. The fields choose its size (the
// current one when the window opens), its kind, the largest magnitude of an entry, the largest
// denominator (simple fractions), and the determinant (random small and nonzero, or typed); the
// code field, empty for a new exercise with a seed of its own, brings back the exercise of the
// code typed there. OK makes it (an error is shown and the window stays), tells it by
// exerciseChosen and closes the window.

#include "exercises/exercise.h"

#include "ui_exercisewindow.h"

#include <QDialog>

#include <functional>

class ExerciseWindow : public QDialog, public Ui::ExerciseWindow {
    Q_OBJECT

public:
    explicit ExerciseWindow(QWidget* parent = nullptr);

    // The fields as the window opens: the size given, the code emptied.
    void prepare(int size);
    // The parameters of the fields, with `seed`.
    exercises::Parameters parameters(std::uint32_t seed) const;
    // The exercise OK makes: that of the code where one is typed, else the fields' with a new seed.
    exercises::Exercise chosen() const;

    void okClick();
    // "Сохранить лист…": countBox exercises of the fields' parameters (those of the code where one
    // is typed, from its seed on; else from a new seed), worked by the operations with the journal,
    // saved as LaTeX or plain text into the file asked for (nothing where the asking is cancelled).
    void worksheetClick();

    // Asks where the worksheet goes; an empty text cancels. `latex` tells whether the LaTeX filter
    // was chosen. Tests set their own (SetWorksheetPathAsker returns the one before).
    using PathAsker = std::function<QString(QWidget* parent, bool* latex)>;
    static PathAsker SetWorksheetPathAsker(PathAsker asker);

signals:
    void exerciseChosen(const exercises::Exercise& exercise);

private:
    void kindChanged();
    // The parameters OK or the worksheet starts from: the code's where one is typed.
    exercises::Parameters wanted() const;
};
