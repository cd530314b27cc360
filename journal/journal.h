#pragma once

// The step journal: what the student did to the matrix, step by step, in exact fractions, with
// the determinant of the matrix each section started from.
//
// Every matrix cell and every factor field has an exact shadow (journal/shadows.h): the text
// last written there and its exact value, as the operation that wrote it reported. So after
// Pick on 3 1 2 / 1 2 0 / 2 0 1 the factor field y2 says "-0,333333333333333" and its shadow is
// exactly −1/3, and after Compute and Put back the cell that says "1,66666666666667" is exactly
// 5/3.
//
// The journal sees each finished step of the undo history: which operation ran, the texts
// before it and after it, whether it ran to its end, and what it reported. Its whole state is one
// immutable value that the undo snapshot keeps, so undo and redo bring shadows, ledger and
// entries back.
//
// The entries' texts are kept packed (UTF-8, compressed) and unpacked when shown, copied or
// saved. Past a budget of memory the oldest sections leave it, whole: they stay in the journal's
// file (JournalFile), and the window says how many they are.

#include "core/sheet.h"
#include "journal/document.h"
#include "journal/exact.h"
#include "journal/journalfile.h"
#include "journal/ledger.h"
#include "journal/shadows.h"
#include "journal/state.h"
#include "journal/stepreport.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace journal {

class Journal : public QObject {
    Q_OBJECT

public:
    Journal();

    // A finished step, with what its operation reported (made over state() when the step
    // began; none for typing, pastes and the other steps whose texts count at their decimal
    // values): which operation it was and what it took, its writes and results, which the
    // journal takes. `completed` is false when an error ended the operation part way.
    void observe(const SheetTexts& before, const SheetTexts& after, bool completed, StepReport* report = nullptr);

    // A step the student made by hand and the practice check accepted, over `from` (the state when
    // the matrix it started from was on screen, whatever was typed since): the operation that
    // `report` names, as it ran over `before`, and the student's texts `after` with the exact
    // values the report wrote for them. Its entry says it is the student's; the result array
    // then holds the matrix after, as though computed with no factors.
    void observeStudentStep(std::shared_ptr<const State> from, const SheetTexts& before, const SheetTexts& after,
                            StepReport* report);
    // A practice check, and whether it found a slip; a right value shown on request (a hint).
    // Counted for the section of `at` (the state of the matrix the step started from), and not
    // taken back by undo: each section's text ends with how the work went.
    void countCheck(const State& at, bool slip);
    void countHint(const State& at);
    // The section that the next operation opens is called `name` (an exercise's "Задание 1-4W-7F2A"),
    // its first line after the title. Given within a step that changes the visible matrix, before
    // the step ends; a later step that changes it again makes the section nameless.
    void nameNextSection(const QString& name);

    // The state for the undo snapshot, and bringing one back.
    std::shared_ptr<const State> state() const { return current(); }
    void restore(std::shared_ptr<const State> state);

    // The entries in force now (after an undo, those taken back are not among them), counted
    // from the run's first. Those before first() have left memory (see setBudget); entry(i) is
    // there for first() <= i < size(), its texts unpacked.
    std::size_t size() const { return current()->entries; }
    std::size_t first() const { return first_; }
    Entry entry(std::size_t i) const;
    std::uint64_t serial(std::size_t i) const { return entries_.at(i - first_).serial; }

    // The whole journal in memory in each style (see Document).
    QString screenText() const;
    QString plainText() const;
    QString latexText() const;
    // The LaTeX as a whole document, for a .tex file.
    QString latexDocument() const;

    // The exact value the journal holds for a cell (1..8, 1..8) or a factor field
    // (0..FactorCount - 1) whose text is `text`; none for any other place.
    std::optional<Rational> cellValue(int column, int row, const QString& text) const;
    std::optional<Rational> factorValue(int index, const QString& text) const;

    // Keeps the journal's plain text in a file in `folder` from the next step on, made then.
    void keepFile(const QString& folder);
    const JournalFile* file() const { return file_.get(); }

    // The memory the entries take, and the budget beyond which the oldest sections leave it
    // (never the section in progress).
    static constexpr std::size_t DefaultBudget = 64u << 20;
    std::size_t bytes() const { return bytes_; }
    void setBudget(std::size_t bytes);
    // The sections that have left memory.
    int sectionsOut() const { return sectionsOut_; }
    // Those of them the file does not hold whole (no file, or it had failed): they are gone.
    int sectionsLost() const { return sectionsLost_; }

signals:
    void changed();

private:
    // An entry as memory keeps it.
    struct Kept {
        std::uint64_t serial;
        int section;
        bool opensSection;
        bool closes;  // plain text lacks the section's closing line "det A = VALUE"
        bool byStudent;
        bool summarized;  // its texts end with the section's summary
        std::optional<Rational> detA;
        QByteArray packed;  // the three texts
    };
    static std::size_t Bytes(const Kept& kept);
    // Orders entries and section numbers by section.
    struct SectionOrder {
        bool operator()(const Kept& kept, int section) const { return kept.section < section; }
        bool operator()(int section, const Kept& kept) const { return section < kept.section; }
    };
    std::vector<Entry> entriesInMemory() const;
    QString document(Style style) const;
    void keepWithinBudget();
    struct PracticeCounts {
        int checks = 0;
        int slips = 0;
        int hints = 0;
    };
    static int PracticeSection(const State& at);
    // How the work of a section went: steps by the student and by the program, checks, hints;
    // empty for a section without practice.
    QString practiceLine(int section) const;
    void writeFile();

    // The state, the journal's first made when it is first asked for: its exact zeros are the
    // program's first use of the exact arithmetic, which a start that shows the window only
    // does not need.
    const std::shared_ptr<const State>& current() const;

    mutable std::shared_ptr<const State> state_;
    std::deque<Kept> entries_;  // from first_ on; may hold entries beyond state_->entries, for redo
    std::size_t first_ = 0;
    std::size_t bytes_ = 0;
    std::size_t budget_ = DefaultBudget;
    int sectionsOut_ = 0;
    int sectionsLost_ = 0;
    std::uint64_t serials_ = 0;
    bool namedInStep_ = false;  // nameNextSection was called since the last observed step
    std::unique_ptr<JournalFile> file_;
    std::vector<std::uint64_t> inFile_;  // the serials of the entries the file holds
    std::map<int, PracticeCounts> practice_;  // by section
    bool byStudent_ = false;             // the step observed now is the student's
};

}  // namespace journal
