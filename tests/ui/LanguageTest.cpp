/*
 * Checks the Danish and English interfaces by collecting every shown text into a map keyed by
 * window, widget class and position, then comparing two walks or searching one for Danish. Walk,
 * WalkMenu and WalkModel build the map, while Danish and ExpectNoDanish find leftover Danish.
 * OpenEverything fills each window first, so tables, the plot and the checker have content to
 * translate. ModalWatcher answers the modal boxes a test raises and keeps their texts. Further
 * tests cover Qt's file dialog, the explanation text, remembered choices, saved bytes, the report
 * line's own style and clipped text in English.
 */
#include "tests/support/GuiTest.h"
#include "tests/support/TestFolder.h"
#include "tests/support/WindowSetFixture.h"

#include "core/Numbers.h"
#include "core/Texts.h"
#include "platform/Application.h"
#include "platform/Controls.h"
#include "platform/OfferBar.h"
#include "platform/SettingsStore.h"
#include "ui/check/CheckForm.h"
#include "ui/check/CheckMenu.h"
#include "ui/entry/Unit2.h"
#include "ui/info/MeasuresHelp.h"
#include "ui/info/Unit3.h"
#include "ui/language/Language.h"
#include "ui/language/LanguageMenus.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/DecimalMarkOffer.h"
#include "ui/main/EditMenu.h"
#include "ui/main/RememberedChoices.h"
#include "ui/main/TableStatus.h"
#include "ui/plot/ForestView.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/TableEffects.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QTextEdit>

#include <map>

namespace {

// Every text a window shows or a screen reader announces: captions, labels, buttons, menus
// with their items, tooltips, placeholders, text boxes and the headers and first cells of its
// lists and tables. Keyed by where it stands, so that two walks can be compared.
using Texts = std::map<QString, QString>;

// Empty texts are not stored, so a widget that shows nothing adds no key. The Danish-and-back
// comparison relies on this to match key counts.
void AddText(Texts& texts, const QString& where, const QString& text)
{
    if (!text.isEmpty())
        texts[where] = text;
}

// Keys grow from the menu's place and each action's index, for example ".../2/tip" for the third
// item's tooltip. A submenu extends the key of the item that opens it.
void WalkMenu(Texts& texts, const QString& where, QMenu* menu)
{
    AddText(texts, where + QStringLiteral("/title"), menu->title());
    int index = 0;
    for (QAction* action : menu->actions()) {
        const QString at = where + QLatin1Char('/') + QString::number(index++);
        AddText(texts, at, action->text());
        // By default QAction's tooltip is its text without the ampersands, so only a tooltip set
        // on its own is recorded.
        if (action->toolTip() != QString(action->text()).remove(QLatin1Char('&')))
            AddText(texts, at + QStringLiteral("/tip"), action->toolTip());
        if (action->menu())
            WalkMenu(texts, at, action->menu());
    }
}

void WalkModel(Texts& texts, const QString& where, const QAbstractItemModel* model)
{
    if (!model)
        return;
    // For each column this records the header, its tooltip and the first three rows in four roles.
    // That is enough to catch translated cells without walking whole tables.
    for (int col = 0; col < model->columnCount(); ++col) {
        const QString at = where + QStringLiteral("/col") + QString::number(col);
        AddText(texts, at, model->headerData(col, Qt::Horizontal).toString());
        AddText(texts, at + QStringLiteral("/tip"), model->headerData(col, Qt::Horizontal, Qt::ToolTipRole).toString());
        for (int row = 0; row < std::min(model->rowCount(), 3); ++row) {
            const QModelIndex index = model->index(row, col);
            const QString cell = at + QStringLiteral("/row") + QString::number(row);
            for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole), int(Qt::AccessibleTextRole),
                                   int(Qt::AccessibleDescriptionRole)})
                AddText(texts, cell + QLatin1Char('/') + QString::number(role), index.data(role).toString());
        }
    }
}

void Walk(Texts& texts, QWidget* window)
{
    // Each child widget is numbered in findChildren order after the window's class name. Two walks
    // therefore give the same keys only while the same widgets exist in the same order.
    const QString name = QString::fromLatin1(window->metaObject()->className());
    AddText(texts, name + QStringLiteral("/caption"), window->windowTitle());
    int index = 0;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        const QString at = name + QLatin1Char('/') + QString::fromLatin1(widget->metaObject()->className()) +
                           QString::number(index++);
        AddText(texts, at + QStringLiteral("/tip"), widget->toolTip());
        AddText(texts, at + QStringLiteral("/name"), widget->accessibleName());
        if (auto* label = qobject_cast<QLabel*>(widget))
            AddText(texts, at, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            AddText(texts, at, button->text());
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            AddText(texts, at + QStringLiteral("/placeholder"), edit->placeholderText());
        // QPlainTextEdit and QTextEdit are separate classes, so each needs its own branch.
        if (auto* box = qobject_cast<QPlainTextEdit*>(widget)) {
            AddText(texts, at, box->toPlainText());
            AddText(texts, at + QStringLiteral("/placeholder"), box->placeholderText());
        }
        if (auto* box = qobject_cast<QTextEdit*>(widget))
            AddText(texts, at, box->toPlainText());
        if (auto* list = qobject_cast<QComboBox*>(widget))
            for (int item = 0; item < list->count(); ++item)
                AddText(texts, at + QStringLiteral("/item") + QString::number(item), list->itemText(item));
        // Tables, lists and tree views are all read through their models.
        if (auto* view = qobject_cast<QAbstractItemView*>(widget))
            WalkModel(texts, at, view->model());
        if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
            int item = 0;
            for (QAction* action : bar->actions()) {
                const QString entry = at + QLatin1Char('/') + QString::number(item++);
                AddText(texts, entry, action->text());
                if (action->menu())
                    WalkMenu(texts, entry, action->menu());
            }
        }
        // Menus that exist as child widgets are walked here under their own keys, in addition to
        // the walk from the menu bar.
        if (auto* menu = qobject_cast<QMenu*>(widget))
            WalkMenu(texts, at, menu);
    }
}

// Letters and words that only Danish has among these texts. "Dansk" is left out: the item that
// chooses Danish names the language in itself.
const QSet<QString> DanishWords = {
    QStringLiteral("og"),        QStringLiteral("ikke"),      QStringLiteral("af"),       QStringLiteral("er"),
    QStringLiteral("med"),       QStringLiteral("til"),       QStringLiteral("fra"),      QStringLiteral("eller"),
    QStringLiteral("uden"),      QStringLiteral("efter"),     QStringLiteral("ved"),      QStringLiteral("kan"),
    QStringLiteral("skal"),      QStringLiteral("der"),       QStringLiteral("det"),      QStringLiteral("som"),
    QStringLiteral("gem"),       QStringLiteral("indtast"),   QStringLiteral("afslut"),   QStringLiteral("forklaring"),
    QStringLiteral("vis"),       QStringLiteral("rediger"),   QStringLiteral("ryd"),      QStringLiteral("linje"),
    QStringLiteral("linjer"),    QStringLiteral("fortryd"),   QStringLiteral("annuller"), QStringLiteral("nej"),
    QStringLiteral("ja"),        QStringLiteral("luk"),       QStringLiteral("fil"),      QStringLiteral("filen"),
    QStringLiteral("mappe"),     QStringLiteral("tabel"),     QStringLiteral("tabellen"), QStringLiteral("nedre"),
    QStringLiteral("ingen"),     QStringLiteral("andet"),     QStringLiteral("sprog"),    QStringLiteral("tjek"),
    QStringLiteral("nummer"),    QStringLiteral("punktum"),   QStringLiteral("komma"),    QStringLiteral("fejl"),
    QStringLiteral("billede"),   QStringLiteral("akse"),      QStringLiteral("straks"),   QStringLiteral("genberegn"),
    QStringLiteral("tekst"),     QStringLiteral("resultater"), QStringLiteral("begrundelse"), QStringLiteral("engelsk"),
    QStringLiteral("datasæt"),   QStringLiteral("konfidensinterval"), QStringLiteral("rapportlinje"), QStringLiteral("effektplot"),
};

// Where a text still speaks Danish: a Danish letter, or a Danish word.
QString Danish(const QString& text)
{
    // Letters are checked first because they are Danish wherever they occur. Words are then
    // compared in lower case, so "Gem" matches "gem". The first hit is returned, or an empty
    // string if there is none.
    static const QRegularExpression letters(QStringLiteral("[æøåÆØÅ]"));
    if (const QRegularExpressionMatch match = letters.match(text); match.hasMatch())
        return match.captured();
    // \p{L}+ splits at anything that is not a letter, so "eta_squared" gives "eta" and "squared",
    // and "n1" gives "n".
    static const QRegularExpression word(QStringLiteral("[\\p{L}]+"));
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const QString found = it.next().captured();
        if (DanishWords.contains(found.toLower()))
            return found;
    }
    return {};
}

void ExpectNoDanish(const Texts& texts)
{
    // Each hit fails with its key and full text, so the widget can be found.
    for (const auto& [where, text] : texts)
        EXPECT_EQ(Danish(text), QString()) << where.toStdString() << ": " << text.toStdString();
}

class LanguageTest : public WindowSetTest {
protected:
    void TearDown() override
    {
        // The language is set back after the base fixture's teardown, so the next test starts in
        // Danish.
        WindowSetTest::TearDown();
        SetLanguage(Language::Danish);
    }

    // Every window open, with something in it to show: rows with results and one without,
    // a level and every measure, a status text, the plot, the checker with a checked text, and
    // the help on the measures.
    void OpenEverything()
    {
        // Every measure plus a level gives the table its widest set of headers to translate.
        Form1->Columns->SetMeasures(MeasureSet().With(Measure::P).With(Measure::D).With(Measure::G).With(Measure::R)
                                        .With(Measure::OmegaSquared).With(Measure::EpsilonSquared));
        Form1->Columns->SetLevel(ConfidenceLevel::Percent95);
        // Three rows: two with results and one whose t is not a number.
        grid->PasteText(QStringLiteral("10\t12\t2.5\n20\t20\t-2.1\n5\t5\tx\n"));
        // The bound runs must finish, so their cells are filled before any walk.
        ASSERT_TRUE(Form1->Columns->WaitForRuns());
        Form1->Indtast1->trigger();
        Form1->Forkalring1->trigger();
        Form1->aboutMeasuresAction->trigger();
        Form1->Effektplot1->trigger();
        check = ShowCheckWindow(*Form1);
        // The text holds two t reports, so the checker has results to show.
        check->TextBox->setPlainText(QStringLiteral("The groups differed, t(38) = 2.10, p = .04, d = 0.66, 95% CI "
                                                    "[0.02, 1.30]. Later, t(20) = 1.2, p = .01."));
        SettleCheck();
        QCoreApplication::processEvents();
    }

    void SettleCheck()
    {
        // The check runs in the background; the walk must wait until it is done and its results
        // are shown.
        check->CheckNow();
        ASSERT_TRUE(QTest::qWaitFor([this] { return !check->Busy(); }, 20000));
        QCoreApplication::processEvents();
    }

    Texts AllTexts()
    {
        Texts texts;
        // Visible windows are walked, and the main window always is, even if hidden.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() || window == Form1)
                Walk(texts, window);
        // The plot's own painting: its title and the headers of its columns.
        const ForestPainter* painter = Form1->Effects->Plot()->View->Painter();
        AddText(texts, QStringLiteral("plot/title"), painter->Title());
        AddText(texts, QStringLiteral("plot/value"), painter->ValueHeader());
        return texts;
    }

    // OpenEverything sets this; it stays null in tests that never open the checker.
    TCheckForm* check = nullptr;
};

TEST_F(LanguageTest, EnglishLeavesNoDanishInAnyWindowAndDanishComesBackWordForWord)
{
    OpenEverything();
    const Texts danish = AllTexts();
    // A floor on the count, so a walk that found almost nothing cannot pass.
    ASSERT_GT(danish.size(), 200u);
    EXPECT_EQ(danish.at(QStringLiteral("TForm2/caption")), QStringLiteral("Indtast data"));

    Form1->Languages->englishAction->trigger();
    SettleCheck();
    const Texts english = AllTexts();
    ExpectNoDanish(english);
    EXPECT_EQ(english.at(QStringLiteral("TForm2/caption")), QStringLiteral("Enter data"));
    // The view's header follows the interface language, while row 0 of the table keeps the Danish
    // text.
    EXPECT_EQ(grid->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("eta_squared 95% lower"));
    // Files keep the headers they always had.
    EXPECT_EQ(grid->Cells(6, 0), QStringLiteral("eta_squared 95% nedre"));

    Form1->Languages->danishAction->trigger();
    SettleCheck();
    const Texts back = AllTexts();
    // Each Danish text must come back exactly in its place; a key that is gone reads as empty and
    // fails.
    for (const auto& [where, text] : danish)
        EXPECT_EQ(back.count(where) ? back.at(where) : QString(), text) << where.toStdString();
    // Equal sizes also catch keys that appeared in Danish after the round trip but were not there
    // before.
    EXPECT_EQ(back.size(), danish.size());
}

// A message box or dialog as the user saw it: caption, text and every button and label.
Texts BoxTexts(QWidget* modal)
{
    Texts texts;
    Walk(texts, modal);
    // Walk finds the buttons, but a message box's main text is added separately under its own key.
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        AddText(texts, QStringLiteral("box/text"), box->text());
    return texts;
}

// Answers every modal box or dialog that opens with Escape, or the default button, after
// noting its texts.
class ModalWatcher {
public:
    ModalWatcher()
    {
        // Polling every 5 ms catches each modal while its own event loop runs, because the call
        // that opened it does not return until it closes.
        poll_.setInterval(5);
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            // The property marks a modal as handled, so later ticks before it closes do not record
            // it again.
            if (!modal || !modal->isVisible() || modal->property("answeredByTest").toBool())
                return;
            modal->setProperty("answeredByTest", true);
            seen_.push_back(BoxTexts(modal));
            // A message box without a default button falls through to the QDialog branch and is
            // rejected, as are file dialogs.
            if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->defaultButton())
                box->defaultButton()->click();
            else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
                // An input dialog is answered with 200 and accepted rather than cancelled, so the
                // step that asks for a level goes on to its message.
                input->setTextValue(QStringLiteral("200"));
                input->accept();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
        });
        poll_.start();
    }
    const std::vector<Texts>& Seen() const { return seen_; }

private:
    QTimer poll_;
    std::vector<Texts> seen_;
};

TEST_F(LanguageTest, UnderLanguageEnEveryMessageBoxAndDialogSpeaksEnglish)
{
    // English is set before any window is used, so every box opens in English.
    SetLanguage(Language::English);
    const TestFolder folder;
    ModalWatcher watcher;

    // The entry dialog's three messages.
    Form1->Indtast1->trigger();
    // With the fields empty, the add button raises the dialog's first message.
    Form2->Button1->click();
    // The error report: eta_squared is exactly 1 and f_squared divides by zero.
    Form2->Edit1->setText(QStringLiteral("1"));
    Form2->Edit2->setText(QStringLiteral("1"));
    Form2->Edit3->setText(QStringLiteral("2"));
    Form2->Button1->click();
    // A level that is none, after the question for it.
    Form1->Columns->otherLevelAction->trigger();
    // A file that is not there, and clearing a table that holds data.
    Form1->LoadDataFile(folder.Path(QStringLiteral("missing.txt")));
    Form1->Edit->clearTableAction->trigger();
    // Every file dialog, cancelled.
    Form1->Indls1->trigger();
    Form1->Gemresultat1->trigger();
    Form1->Effektplot1->trigger();
    Form1->Effects->Plot()->SaveButton->click();
    TCheckForm* checker = ShowCheckWindow(*Form1);
    checker->OpenButton->click();
    checker->SaveButton->click();
    // A PDF that is none.
    checker->OpenFile(folder.Write(QStringLiteral("fake.pdf"), "not a pdf"));
    // The checker reads the file in the background, and its error box opens only then.
    ASSERT_TRUE(QTest::qWaitFor([checker] { return !checker->Busy(); }, 20000));
    QTest::qWait(50);

    const std::vector<Texts>& seen = watcher.Seen();
    // At least thirteen boxes must have opened, so a step that raised nothing is noticed.
    ASSERT_GE(seen.size(), 13u);
    for (const Texts& box : seen)
        ExpectNoDanish(box);
    // Looks for an exact text anywhere among the recorded boxes.
    const auto shows = [&seen](const QString& text) {
        for (const Texts& box : seen)
            for (const auto& [where, shown] : box)
                if (shown == text)
                    return true;
        return false;
    };
    EXPECT_TRUE(shows(QStringLiteral("Error in the n1 value")));
    EXPECT_TRUE(shows(QStringLiteral("Floating point division by zero.")));
    EXPECT_TRUE(shows(QStringLiteral("The table holds data that has not been saved. Clear it anyway?")));
    EXPECT_TRUE(shows(QStringLiteral("Yes")));
    EXPECT_TRUE(shows(QStringLiteral("Cancel")));
}

// Qt's own file dialog in Danish: Qt's catalogue with what it lacks supplied, and the type of
// each entry named by the catalogues rather than by the system's MIME database.
TEST_F(LanguageTest, TheDanishFileDialogHasNoEnglishWordsLeft)
{
    const TestFolder folder;
    // One folder and one text file give the listing exactly two rows of two different types.
    QDir(folder.Root()).mkdir(QStringLiteral("mappe"));
    folder.Write(QStringLiteral("data.txt"), "10 12 2.5\n");
    // The load dialog opens in the test folder.
    Form1->OpenDialog1.InitialDir = folder.Root();

    Texts texts;
    // The callback runs on the dialog once it is open and rejects it at the end, so the trigger of
    // Indls1 below returns.
    WhenModal([&texts](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_TRUE(dialog);
        // The detail view shows the type column that the checks read.
        dialog->setViewMode(QFileDialog::Detail);
        auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("treeView"));
        ASSERT_TRUE(view);
        // The listing fills in as the folder is read.
        EXPECT_TRUE(QTest::qWaitFor([view] { return view->model()->rowCount(view->rootIndex()) == 2; }));
        // A short wait lets the type column and other late texts fill in after the rows appear.
        QTest::qWait(200);
        Walk(texts, dialog);
        for (int row = 0; row < 2; ++row)
            AddText(texts, QStringLiteral("type") + QString::number(row),
                    view->model()->index(row, 2, view->rootIndex()).data().toString());
        dialog->reject();
    });
    Form1->Indls1->trigger();

    EXPECT_EQ(texts.at(QStringLiteral("type0")), QStringLiteral("Mappe"));
    EXPECT_EQ(texts.at(QStringLiteral("type1")), QStringLiteral("TXT-fil"));
    // Whole words only, so "Filer" does not count as "File".
    static const QRegularExpression english(
        QStringLiteral("\\b(Folder|File|Files|Look|Open|Save|Cancel|Name|Size|Type of|Date|Modified|Back|Forward|"
                       "Parent|Detail|List|View|Create|New|Drive|Directory|Recent)\\b"));
    for (const auto& [where, text] : texts)
        EXPECT_FALSE(english.match(text).hasMatch()) << where.toStdString() << ": " << text.toStdString();
}

TEST_F(LanguageTest, TheExplanationFollowsTheLanguageUntilTheUserEditsIt)
{
    // The designed Danish text has 41 lines, and English must keep the same count, line for line.
    const QStringList danish = TForm3::DesignedLines();
    ASSERT_EQ(danish.size(), 41);
    ASSERT_EQ(Form3->Memo1->Lines(), danish);

    Form1->Languages->englishAction->trigger();
    const QStringList english = Form3->Memo1->Lines();
    ASSERT_EQ(english.size(), 41);
    EXPECT_EQ(english.front(), QStringLiteral("The program computes eta_squared from a t value computed for two "
                                              "independent samples."));
    // The formulas stand as they were.
    EXPECT_EQ(english[4], danish[4]);
    EXPECT_EQ(english[24], danish[24]);

    // An edit is the user's: no change of language takes it.
    Form3->Memo1->appendPlainText(QStringLiteral("my note"));
    const QStringList edited = Form3->Memo1->Lines();
    Form1->Languages->danishAction->trigger();
    EXPECT_EQ(Form3->Memo1->Lines(), edited);
    // The caption still changes language; only the edited text stays.
    EXPECT_EQ(Form3->Caption(), QStringLiteral("Forklaring"));
}

TEST_F(LanguageTest, TheLanguageAndTheReportStyleAreRemembered)
{
    Form1->Languages->englishAction->trigger();
    Form1->Languages->danishReportAction->trigger();
    // Opens the same store the program writes to, in order to read the saved keys.
    const std::shared_ptr<SettingsStore> store = RememberedChoices::Open();
    EXPECT_EQ(store->Value(QStringLiteral("interface/language")).toString(), QStringLiteral("en"));
    EXPECT_EQ(store->Value(QStringLiteral("report/style")).toString(), QStringLiteral("da"));

    // The windows are rebuilt after Danish is forced, which proves that the store, not the current
    // state, decides the language.
    DestroyWindowSet();
    SetLanguage(Language::Danish);
    CreateWindowSet();
    EXPECT_EQ(CurrentLanguage(), Language::English);
    EXPECT_EQ(Form1->Data1->title(), QStringLiteral("&Data"));
    EXPECT_EQ(Form1->Vis1->title(), QStringLiteral("&View"));
    EXPECT_TRUE(Form1->Languages->englishAction->isChecked());
    // The report style is restored on its own and stays Danish while the windows speak English.
    EXPECT_EQ(Form1->Effects->Style, ReportStyle::Danish);
    EXPECT_TRUE(Form1->Languages->danishReportAction->isChecked());
}

TEST_F(LanguageTest, AFileSavedInEnglishHoldsTheSameBytesAsInDanish)
{
    const TestFolder folder;
    Form1->Columns->SetLevel(ConfidenceLevel::Percent95);
    // One measure plus the 95 % level gives the file bound columns with Danish headers.
    Form1->Columns->SetMeasures(MeasureSet().With(Measure::D));
    grid->PasteText(QStringLiteral("10\t12\t2.5\n"));
    const QString danish = folder.Path(QStringLiteral("da.txt"));
    const QString english = folder.Path(QStringLiteral("en.txt"));
    Form1->SaveResultFile(danish);
    Form1->Languages->englishAction->trigger();
    Form1->SaveResultFile(english);
    QFile a(danish);
    QFile b(english);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    const QByteArray bytes = a.readAll();
    EXPECT_TRUE(bytes.startsWith("\tNummer\tn1\tn2\tt\teta_squared\tf_squared\teta_squared 95% nedre\t"));
    // English windows must not change a single saved byte, headers included.
    EXPECT_EQ(b.readAll(), bytes);
}

// The report line's form is its own choice: English with a point unless chosen otherwise,
// whatever the language of the windows and the regional settings (this test also runs under
// da_DK, where t is typed with a comma).
TEST_F(LanguageTest, TheReportLineKeepsItsOwnStyleWhateverTheInterfaceSpeaks)
{
    // t is typed with whatever decimal separator the regional settings use.
    SetRow(1, "10", "12", DecimalSeparator() == ',' ? "2,5" : "2.5");
    ASSERT_TRUE(grid->MoveTo(4, 1));
    // Copies row 1 as a report line through the copy action of the table effects.
    const auto copied = [this] {
        grid->SelectRows(1, 1);
        Form1->Effects->CopyAsText->trigger();
        return QGuiApplication::clipboard()->text();
    };
    Form1->Languages->englishAction->trigger();
    // The degrees of freedom are 10 + 12 - 2 = 20. In English style the decimal mark is a point,
    // and p and η² are written without a leading zero.
    EXPECT_EQ(copied(), QStringLiteral("t(20) = 2.50, p = .021, η² = .24, f² = 0.31\n"));
    Form1->Languages->danishReportAction->trigger();
    // The Danish report style changes only the decimal marks, to commas.
    EXPECT_EQ(copied(), QStringLiteral("t(20) = 2,50, p = ,021, η² = ,24, f² = 0,31\n"));
    Form1->Languages->danishAction->trigger();
    // Switching the windows back to Danish leaves the report style as it was chosen.
    EXPECT_EQ(copied(), QStringLiteral("t(20) = 2,50, p = ,021, η² = ,24, f² = 0,31\n"));
}

// Nothing clipped in English: every label and button of every window wide enough for its text,
// and every entry of the menu bar on the bar. Run at 100 % and at 200 %.
TEST_F(LanguageTest, NothingIsClippedInEnglish)
{
    SetLanguage(Language::English);
    OpenEverything();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        SCOPED_TRACE(window->windowTitle().toStdString());
        for (QWidget* widget : window->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(window))
                continue;
            QString text;
            int room = widget->width();
            // Word-wrapped labels can break their text over several lines, and labels with an
            // Ignored policy take whatever width the layout gives, so neither is measured.
            if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap() &&
                                                              label->sizePolicy().horizontalPolicy() != QSizePolicy::Ignored)
                text = label->text();
            if (auto* button = qobject_cast<QPushButton*>(widget)) {
                text = button->text();
                room -= 4;  // the frame of the button
            }
            if (auto* box = qobject_cast<QCheckBox*>(widget)) {
                text = box->text();
                // A check box's indicator and the gap after it take room from the text.
                room -= box->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
            }
            // A blank at the end shows nothing ("t = "), so only what is written must fit.
            text = text.remove(QLatin1Char('&')).trimmed();
            // Text containing '<' is treated as rich text, whose markup would otherwise be
            // measured as characters.
            if (text.isEmpty() || text.contains(QLatin1Char('<')))
                continue;
            // The text is measured in the widget's own font.
            EXPECT_LE(widget->fontMetrics().horizontalAdvance(text), room) << text.toStdString();
        }
        if (auto* main = qobject_cast<QMainWindow*>(window); main && main->menuWidget()) {
            auto* bar = qobject_cast<QMenuBar*>(main->menuWidget());
            for (QAction* action : bar->actions()) {
                const QRect at = bar->actionGeometry(action);
                // An empty geometry, or one outside the bar, means the entry is not shown on the
                // bar.
                EXPECT_TRUE(!at.isEmpty() && bar->rect().contains(at)) << action->text().toStdString();
            }
        }
    }
    // The table's headers: each fits its column.
    const QHeaderView* header = grid->horizontalHeader();
    for (int col = 0; col < grid->ColCount(); ++col) {
        const QString text = grid->model()->headerData(col, Qt::Horizontal).toString();
        // Each header must fit in its section at the column widths the table sets.
        EXPECT_LE(header->fontMetrics().horizontalAdvance(text), header->sectionSize(col)) << text.toStdString();
    }
}

}  // namespace
