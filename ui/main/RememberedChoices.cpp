/*
 * Restores the user's remembered choices into the freshly built windows and writes each later
 * change back, all through one shared SettingsStore. Apply first hooks up window placements and
 * dialog folders. It then moves values stored under former keys to the current ones, and only
 * after that reads the language, report style, "Genberegn straks", level and measure settings.
 * Each reader applies a value only when its key is present and then connects a signal that stores
 * every new choice. The plot window's choices are hooked up only when its PlotCreated signal
 * fires.
 */
#include "ui/main/RememberedChoices.h"

#include "core/Measure.h"
#include "platform/Remembered.h"
#include "platform/SettingsStore.h"
#include "ui/credit/Unit4.h"
#include "ui/entry/Unit2.h"
#include "ui/info/Unit3.h"
#include "ui/language/LanguageMenus.h"
#include "ui/main/ComputedColumns.h"
#include "ui/main/RecomputeAtOnce.h"
#include "ui/main/Unit1.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/TableEffects.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>

namespace {

// Open and FileName both build their store from this pair, so they name the same settings.
const QString Organization = QStringLiteral("Morvik");
const QString Program = QStringLiteral("Morvik");

// The keys of the choices that are not a window's place or a dialog's folder. Stable ASCII:
// a caption may change, these never do.
const QString LevelKey = QStringLiteral("ci/level");
const QString PlotMeasureKey = QStringLiteral("plot/measure");
const QString PlotLogarithmicKey = QStringLiteral("Effektplot/Logaritmisk");
// "da" or "en", as --language writes them.
const QString LanguageKey = QStringLiteral("interface/language");
const QString ReportStyleKey = QStringLiteral("report/style");

// The string_view need not end in a null, so its size is passed explicitly.
QString KeyOf(std::string_view key)
{
    return QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
}

// Every such choice with its value before the user changes it: the designed start.
QVariant Default(const QString& key)
{
    // A level of 0 stands for no interval; RememberLevel maps it back to ConfidenceLevel::None.
    if (key == LevelKey)
        return 0.0;  // no interval
    if (key == PlotMeasureKey)
        return KeyOf(TraitsOf(Measure::EtaSquared).name);
    if (key == LanguageKey)
        return LanguageCode(Language::Danish);
    if (key == ReportStyleKey)
        return QStringLiteral("en");  // what journals print
    return false;  // the measures, "Genberegn straks" and the logarithmic axis are off
}

// Falls back to the designed start when the stored value is not valid. Callers check Contains
// first, so this matters only for a key that holds an invalid value.
QVariant Kept(const SettingsStore& store, const QString& key)
{
    const QVariant value = store.Value(key);
    return value.isValid() ? value : Default(key);
}

// Settings written before these keys: the level by its caption (and a level of the user's own
// beside it), each measure under its caption, the plot's measure by its text. Read once, kept
// under the new keys, and removed.
void CarryOverFormerKeys(SettingsStore& store)
{
    // Removing checks Contains first, so keys that were never written are skipped quietly.
    const auto remove = [&store](const QString& key) {
        if (store.Contains(key))
            store.Remove(key);
    };
    const QString formerLevel = QStringLiteral("Vis/Konfidensinterval");
    const QString formerOwnLevel = QStringLiteral("Vis/KonfidensintervalAndet");
    // Runs only when the new key is absent, so a level already kept under it is never overwritten
    // by former values.
    if (!store.Contains(LevelKey) && (store.Contains(formerLevel) || store.Contains(formerOwnLevel))) {
        const QString caption = store.Value(formerLevel).toString();
        // An unrecognised caption gives 0, that is, no interval. For example, "95 %" gives 95.
        double percent = caption == QStringLiteral("90 %")   ? 90
                         : caption == QStringLiteral("95 %") ? 95
                         : caption == QStringLiteral("99 %") ? 99
                                                             : 0;
        bool isNumber = false;
        // A stored own level that converts to a number replaces the caption's percent: "95 %" with
        // an own value of 80 keeps 80.
        if (const double own = store.Value(formerOwnLevel).toDouble(&isNumber); isNumber)
            percent = own;
        store.SetValue(LevelKey, percent);
    }
    // The former keys are removed even when the new key already existed, so they are read at most
    // once.
    remove(formerLevel);
    remove(formerOwnLevel);
    for (const MeasureTraits& traits : AllMeasures()) {
        // Measures that never had a former key are skipped.
        if (traits.formerSettingsKey.empty())
            continue;
        // Former keys are decoded as UTF-8, unlike the new keys, which KeyOf reads as Latin-1.
        const QString former = QString::fromUtf8(traits.formerSettingsKey.data(),
                                                  static_cast<qsizetype>(traits.formerSettingsKey.size()));
        if (store.Contains(former) && !store.Contains(KeyOf(traits.settingsKey)))
            store.SetValue(KeyOf(traits.settingsKey), store.Value(former).toBool());
        remove(former);
    }
    const QString formerPlotMeasure = QStringLiteral("Effektplot/Maal");
    if (store.Contains(formerPlotMeasure) && !store.Contains(PlotMeasureKey))
        store.SetValue(PlotMeasureKey, store.Value(formerPlotMeasure));
    remove(formerPlotMeasure);
}

void RememberLevel(const std::shared_ptr<SettingsStore>& store, ComputedColumns& columns)
{
    // With no stored level the columns keep their start level. A percent that FromPercent rejects
    // also changes nothing.
    if (store->Contains(LevelKey)) {
        const double percent = Kept(*store, LevelKey).toDouble();
        if (percent == 0)
            columns.SetLevel(ConfidenceLevel::None);
        else if (const auto level = ConfidenceLevel::FromPercent(percent))
            columns.SetLevel(*level);
    }
    // Connected after the restore, so the level the restore sets is not written straight back.
    QObject::connect(&columns, &ComputedColumns::LevelChanged, &columns,
                     [store](ConfidenceLevel level) { store->SetValue(LevelKey, LevelPercent(level)); });
}

// The plot's measure by its name, whatever the list shows for it.
void RememberPlotMeasure(const std::shared_ptr<SettingsStore>& store, TPlotForm* plot)
{
    // The measure is found by its stored name and then by the item data in the box, so a renamed
    // caption still matches. An unknown name, or one missing from the list, leaves the box as it
    // is.
    if (store->Contains(PlotMeasureKey))
        if (const auto measure = MeasureOfName(Kept(*store, PlotMeasureKey).toString().toStdString()))
            if (const int index = plot->MeasureBox->findData(static_cast<int>(*measure)); index >= 0)
                plot->MeasureBox->setCurrentIndex(index);
    QObject::connect(plot->MeasureBox, &QComboBox::currentIndexChanged, plot, [store, plot] {
        store->SetValue(PlotMeasureKey, KeyOf(TraitsOf(plot->ShownMeasure()).name));
    });
}

// The interface's language, unless --language chose one for this run, and the report line's.
void RememberLanguages(const std::shared_ptr<SettingsStore>& store, LanguageMenus& menus)
{
    // A language given on the command line for this run takes precedence over the stored one;
    // later choices are still stored.
    if (!LanguageChosenForRun() && store->Contains(LanguageKey))
        if (const std::optional<Language> language = LanguageOfCode(Kept(*store, LanguageKey).toString()))
            menus.ChooseLanguage(*language);
    if (store->Contains(ReportStyleKey))
        menus.ChooseReportStyle(Kept(*store, ReportStyleKey).toString() == QStringLiteral("da") ? ReportStyle::Danish
                                                                                               : ReportStyle::English);
    QObject::connect(&menus, &LanguageMenus::LanguageChosen, &menus,
                     [store](Language language) { store->SetValue(LanguageKey, LanguageCode(language)); });
    QObject::connect(&menus, &LanguageMenus::ReportStyleChosen, &menus, [store](ReportStyle style) {
        store->SetValue(ReportStyleKey, style == ReportStyle::Danish ? QStringLiteral("da") : QStringLiteral("en"));
    });
}

}  // namespace

// Shared, so the lambdas connected in Apply keep the store alive for as long as their connections
// last.
std::shared_ptr<SettingsStore> RememberedChoices::Open()
{
    return std::make_shared<SettingsStore>(Organization, Program);
}

QString RememberedChoices::FileName()
{
    // A temporary store is built only to ask where the settings live.
    return SettingsStore(Organization, Program).FileName();
}

void RememberedChoices::Apply(const std::shared_ptr<SettingsStore>& store)
{
    RememberPlacement(store, QStringLiteral("Vinduer/Hovedvindue"), Form1);
    RememberPlacement(store, QStringLiteral("Vinduer/Indtast"), Form2);
    RememberPlacement(store, QStringLiteral("Vinduer/Forklaring"), Form3);
    RememberPlacement(store, QStringLiteral("Vinduer/Copyleft"), Form4);
    RememberFolder(store, QStringLiteral("Mapper/Indlaes"), Form1->OpenDialog1);
    RememberFolder(store, QStringLiteral("Mapper/Gem"), Form1->SaveDialog1);

    // Must come before the readers below, which look only at the new keys.
    CarryOverFormerKeys(*store);
    RememberLanguages(store, *Form1->Languages);
    RememberChecked(store, QString::fromLatin1(RecomputeAtOnce::SettingKey), Form1->AtOnce->Genberegnstraks1);
    ComputedColumns& columns = *Form1->Columns;
    RememberLevel(store, columns);
    // A measure with no menu action gets nothing remembered.
    for (const MeasureTraits& traits : AllMeasures())
        if (QAction* item = columns.MeasureAction(traits.measure))
            RememberChecked(store, KeyOf(traits.settingsKey), item);

    // The plot window is built on its first showing.
    QObject::connect(Form1->Effects, &TableEffects::PlotCreated, Form1->Effects, [store](TPlotForm* plot) {
        // Each new plot window gets its placement, image folder, measure and scale remembered from
        // the store captured by this lambda.
        RememberPlacement(store, QStringLiteral("Vinduer/Effektplot"), plot);
        RememberFolder(store, QStringLiteral("Mapper/Billede"), plot->SaveDialog1);
        RememberPlotMeasure(store, plot);
        RememberChecked(store, PlotLogarithmicKey, plot->LogarithmicBox);
    });
}
