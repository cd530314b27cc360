// Every window in English: the program's English translation installed as an English locale
// installs it, then every widget of every window walked for Cyrillic letters in what it shows,
// its tooltip and its accessible name. Only the data the user typed or that the work produced
// (cells, the answer, the journal's entries) may hold any.
#include "app/translation.h"
#include "dialogs/fontdialog.h"
#include "journal/journalwindow.h"
#include "tests/support/mainwindow_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace {

// One letter from U+0400 to U+052F, the Cyrillic block and its supplement, is enough: "В" is
// U+0412. An empty text gives false.
bool HasCyrillic(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x052F; });
}

// The texts of `window` and of everything in it that a user sees or hears, each as
// "object: what: text"; the plain-text fields named in `data` hold data, not captions.
QStringList ShownTexts(QWidget* window, const QStringList& data = {})
{
    QStringList texts;
    // Empty texts are dropped, so the size of the result counts real captions, and the tests'
    // lower bounds on it mean something. An object without a name gives an entry that starts with
    // a space, such as " (QComboBox): item: ...".
    const auto add = [&texts](const QObject* object, const char* what, const QString& text) {
        if (!text.isEmpty())
            texts << QStringLiteral("%1 (%2): %3: %4")
                         .arg(object->objectName(), QString::fromLatin1(object->metaObject()->className()),
                              QString::fromLatin1(what), text);
    };
    // findChildren goes down through all descendants but leaves out the window itself, so it is
    // put in front; otherwise its own title and tooltip would go unchecked.
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : widgets) {
        // A plain child widget has no title bar, so only widgets that are windows in their own
        // right, child dialogs included, give a title.
        if (widget->isWindow())
            add(widget, "title", widget->windowTitle());
        add(widget, "tooltip", widget->toolTip());
        add(widget, "what's this", widget->whatsThis());
        add(widget, "status tip", widget->statusTip());
        add(widget, "accessible name", widget->accessibleName());
        add(widget, "accessible description", widget->accessibleDescription());
        // What a screen reader is told can differ from accessibleName(): when that is empty, Qt
        // may build the name from the caption or from a label's buddy. The interface belongs to Qt
        // and must not be deleted here; it can be null.
        if (QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(widget)) {
            add(widget, "heard name", heard->text(QAccessible::Name));
            add(widget, "heard description", heard->text(QAccessible::Description));
        }
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(widget, "text", label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(widget, "text", button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget))
            add(widget, "title", group->title());
        // This also reaches the inner editors of spin boxes and editable combo boxes, since they
        // are child widgets too.
        if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            add(widget, "text", field->text());
            add(widget, "placeholder", field->placeholderText());
        }
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget))
            add(widget, "text", spin->text());
        // Only the contents of a field named in `data` are skipped; its tooltip and accessible
        // texts have already been added above and are still checked.
        if (auto* memo = qobject_cast<QPlainTextEdit*>(widget); memo != nullptr && !data.contains(memo->objectName()))
            add(widget, "text", memo->toPlainText());
        // Every item is read, not just the current one, because the user sees the others as soon
        // as the list drops down.
        if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                add(widget, "item", combo->itemText(i));
        if (auto* list = qobject_cast<QListWidget*>(widget))
            for (int i = 0; i < list->count(); ++i)
                add(widget, "item", list->item(i)->text());
        if (auto* menu = qobject_cast<QMenu*>(widget))
            add(widget, "title", menu->title());
    }
    // Actions are not widgets, so the walk above misses the menu entries; they need a pass of
    // their own.
    for (const QAction* action : window->findChildren<QAction*>()) {
        add(action, "text", action->text());
        add(action, "tooltip", action->toolTip());
        add(action, "status tip", action->statusTip());
    }
    return texts;
}

// Keeps the whole entry rather than just the text, so that a failed test names the object and the
// property to translate.
QStringList Cyrillic(const QStringList& texts)
{
    QStringList found;
    for (const QString& text : texts)
        if (HasCyrillic(text))
            found << text;
    return found;
}

std::string Lines(const QStringList& texts) { return texts.join(QLatin1Char('\n')).toStdString(); }

// The main window and the others in the language installed before it is made.
class WindowsInLanguageTest : public MainWindowTest {
protected:
    // languages() is virtual and is called here, not in a constructor, where the derived class's
    // override would not be reached yet.
    void SetUp() override
    {
        installed_ = InstallTranslationsFor(languages(), TranslationFolder(QCoreApplication::applicationDirPath()));
        MainWindowTest::SetUp();
    }
    // The reverse order of SetUp: the fixture is taken down with the translation still installed,
    // and the removal then keeps the language from leaking into later tests of the same process.
    void TearDown() override
    {
        MainWindowTest::TearDown();
        RemoveTranslations();
    }
    virtual QStringList languages() const = 0;

    // Ctrl+J in the main window; the journal window it opens.
    JournalWindow* openJournal()
    {
        // The pending events are run so that the window is up before it is looked for. The result
        // is null if no journal window is a child of the main window, so callers assert on it
        // first.
        QTest::keyClick(form().ShMatriza, Qt::Key_J, Qt::ControlModifier);
        QApplication::processEvents();
        return form().findChild<JournalWindow*>();
    }

    // The name of the translation that was installed, or empty when none was, as for Russian.
    QString installed_;
};

class EnglishWindowsTest : public WindowsInLanguageTest {
protected:
    QStringList languages() const override { return {QStringLiteral("en-US"), QStringLiteral("en")}; }
};

class RussianWindowsTest : public WindowsInLanguageTest {
protected:
    QStringList languages() const override { return {QStringLiteral("ru-RU"), QStringLiteral("ru")}; }
};

TEST_F(EnglishWindowsTest, TheEnglishTranslationIsFoundBesideTheProgram)
{
    EXPECT_EQ(installed_, QStringLiteral("en"));
    EXPECT_EQ(form().Button1->text(), QStringLiteral("Compute"));
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Reducing a Matrix to Triangular Form"));
}

TEST_F(EnglishWindowsTest, TheMainWindowSpeaksNoRussian)
{
    // The fish tell both their states.
    form().SpeedButton1->click();
    QApplication::processEvents();
    const QStringList texts = ShownTexts(&form(), {QStringLiteral("Memo1")});
    // Guards against an empty walk: with no texts collected, the check for Cyrillic below would
    // pass without proving anything.
    EXPECT_GT(texts.size(), 100) << Lines(texts);
    EXPECT_EQ(Cyrillic(texts), QStringList()) << Lines(Cyrillic(texts));
}

TEST_F(EnglishWindowsTest, TheSizeFieldsMenuSpeaksEnglish)
{
    QStringList texts;
    // The timer must be set before the event is sent: sendEvent does not return while the menu is
    // open, and the timer fires inside the menu's own event loop. Closing the menu there lets the
    // test go on. If no menu appears, `texts` stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            for (const QAction* action : menu->actions())
                texts << action->text();
            menu->close();
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), form().aa->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form().aa, &event);
    // The empty string is the separator, an action without text.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Copy"), QStringLiteral("Delete"), QString(), QStringLiteral("Select All")}));
}

TEST_F(EnglishWindowsTest, TheFourWindowsShownFromItSpeakNoRussian)
{
    for (QDialog* window : {form2(), form3(), form4(), form5()}) {
        ASSERT_NE(window, nullptr);
        const QStringList texts = ShownTexts(window);
        EXPECT_GT(texts.size(), 5) << window->objectName().toStdString();
        EXPECT_EQ(Cyrillic(texts), QStringList()) << Lines(Cyrillic(texts));
    }
}

TEST_F(EnglishWindowsTest, TheFontDialogSpeaksNoRussian)
{
    FontDialog dialog({QFont(QStringLiteral("Liberation Serif"), 12), QColor(0x80, 0x00, 0x00)});
    const QStringList texts = ShownTexts(&dialog);
    // The combo box has no object name, hence the leading space. Finding this item shows that the
    // colour names were walked at all, so the next check covers them.
    EXPECT_TRUE(texts.contains(QStringLiteral(" (QComboBox): item: Maroon"))) << Lines(texts);
    EXPECT_EQ(Cyrillic(texts), QStringList()) << Lines(Cyrillic(texts));
}

TEST_F(EnglishWindowsTest, TheJournalWindowsControlsSpeakNoRussian)
{
    setCell(1, 1, QStringLiteral("2"));
    form().Button9->click();  // Pick: an entry in the journal, which may stay Russian for now
    JournalWindow* window = openJournal();
    ASSERT_NE(window, nullptr);
    const QStringList texts = ShownTexts(window, {QStringLiteral("entries")});
    EXPECT_GT(texts.size(), 5) << Lines(texts);
    EXPECT_EQ(Cyrillic(texts), QStringList()) << Lines(Cyrillic(texts));
}

// The journal names a step by its mathematics, then by the button that made it in the button's
// own English caption, never a third wording.
TEST_F(EnglishWindowsTest, TheJournalNamesEachStepByItsMathematicsAndTheButtonsCaption)
{
    form().aa->setValue(2);
    form().bb->setValue(2);
    const char* cells[2][2] = {{"2", "1"}, {"4", "5"}};
    // The table is written row by row, while setCell takes the column first. With 2 1 over 4 5,
    // Pick gives y2 = -4/2 = -2, and Compute turns the second row into 4 - 2·2 = 0 and 5 - 2·1 =
    // 3.
    for (int r = 1; r <= 2; ++r)
        for (int c = 1; c <= 2; ++c)
            setCell(c, r, QString::fromLatin1(cells[r - 1][c - 1]));
    form().Button9->click();  // Pick
    form().Button1->click();  // Compute
    form().Button3->click();  // Put back
    JournalWindow* window = openJournal();
    ASSERT_NE(window, nullptr);
    window->copyText->click();
    const QString text = QApplication::clipboard()->text();
    // The caption is read from the button itself, so the journal and the button cannot drift apart
    // unnoticed.
    EXPECT_TRUE(text.contains(QStringLiteral("Multipliers that clear the first column (") + form().Button9->text() +
                              QStringLiteral("): y2 = -2\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Every entry below the pivot [2] is zero; delete the first row and the first column (") +
                              form().Button3->text() + QStringLiteral(")\n")))
        << text.toStdString();
    // The checks above would also hold if the button and the journal shared a wrong caption; this
    // pins the wording itself.
    EXPECT_EQ(form().Button3->text(), QStringLiteral("Put the answer into the matrix =>"));
    EXPECT_FALSE(HasCyrillic(text)) << text.toStdString();
}

TEST_F(EnglishWindowsTest, TheHelpMessageAndTheErrorsSpeakEnglish)
{
    form().N32->trigger();
    setCell(1, 1, QStringLiteral("abc"));
    form().Button1->click();
    // An assertion, not an expectation, because front() below must not be called on an empty list.
    ASSERT_EQ(helpTexts().size(), 1);
    EXPECT_EQ(helpTitles(), QStringList{QStringLiteral("Trivix")});
    EXPECT_FALSE(HasCyrillic(helpTexts().front())) << helpTexts().front().toStdString();
    // All the errors are joined, so the comparison also fails if a second one was shown.
    EXPECT_EQ(Lines(errors()), "'abc' is not a valid floating point value.");
}

// The walk sees the texts it looks for: without the translation, the same windows are Russian.
TEST_F(RussianWindowsTest, TheSameWalkFindsTheRussianCaptions)
{
    // Russian is the language of the source texts, so nothing is installed and the captions appear
    // as written in the code.
    EXPECT_EQ(installed_, QString());
    const QStringList found = Cyrillic(ShownTexts(&form(), {QStringLiteral("Memo1")}));
    EXPECT_TRUE(found.contains(QStringLiteral("Button1 (QPushButton): text: Вычислить"))) << Lines(found);
    EXPECT_TRUE(found.contains(QStringLiteral("N1 (QAction): text: Выход"))) << Lines(found);
    EXPECT_FALSE(Cyrillic(ShownTexts(form4())).isEmpty());
}

// `name` becomes part of the test's name, so it may hold only letters and digits. An empty
// `chosen` means that the program stays in Russian.
struct LanguageCase {
    const char* name;
    QStringList asked;
    QStringList available;
    const char* chosen;
};

class TranslationLanguageTest : public testing::TestWithParam<LanguageCase> {};

TEST_P(TranslationLanguageTest, ChoosesTheFirstLanguageAskedForThatHasATranslation)
{
    const LanguageCase& c = GetParam();
    QStringList looked;
    // Stands in for the search for translation files and records each name asked for, so the test
    // can check the look-ups as well as the choice.
    const QString chosen = TranslationLanguage(c.asked, [&](const QString& name) {
        looked << name;
        return c.available.contains(name);
    });
    EXPECT_EQ(chosen, QString::fromLatin1(c.chosen)) << "looked up: " << Lines(looked);
    // Russian, the program's own language, costs no look-up when it comes first.
    if (!c.asked.isEmpty() && c.asked.front().startsWith(QStringLiteral("ru"))) {
        EXPECT_EQ(looked, QStringList());
    }
}

const QStringList En{QStringLiteral("en")};

// The order asked for decides. In "GermanThenRussianThenEnglish", "de" has no translation and "ru"
// ends the search with an empty result, although "en" is available. In "RegionalTranslationFirst",
// "pt-BR" is matched as "pt_BR" before the plain "pt" is considered, whatever the order of the
// available ones.
INSTANTIATE_TEST_SUITE_P(
    Locales, TranslationLanguageTest,
    testing::Values(
        LanguageCase{"EnglishUS", {"en-US", "en-Latn-US", "en"}, En, "en"},
        LanguageCase{"EnglishGB", {"en-GB", "en-Latn-GB"}, En, "en"},
        LanguageCase{"LanguageEnOverRussianLang", {"en", "en-Latn-US", "en-US"}, En, "en"},
        LanguageCase{"Russian", {"ru-RU", "ru-Cyrl-RU", "ru"}, En, ""},
        LanguageCase{"GermanWithoutTranslation", {"de-DE", "de-Latn-DE", "de"}, En, ""},
        LanguageCase{"GermanThenEnglish", {"de", "de-Latn-DE", "de-DE", "en", "en-Latn-US", "en-US"}, En, "en"},
        LanguageCase{"GermanThenRussianThenEnglish", {"de", "ru", "en"}, En, ""},
        LanguageCase{"CLocale", {"C"}, En, ""},
        LanguageCase{"RegionalTranslationFirst", {"pt-BR", "pt"}, {"pt", "pt_BR"}, "pt_BR"},
        LanguageCase{"NothingAsked", {}, En, ""}),
    [](const testing::TestParamInfo<LanguageCase>& row) { return std::string(row.param.name); });

}  // namespace
