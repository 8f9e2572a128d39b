#include "ui/main/RememberedChoices.h"

#include "platform/Remembered.h"
#include "platform/SettingsStore.h"
#include "ui/credit/Unit4.h"
#include "ui/entry/Unit2.h"
#include "ui/info/Unit3.h"
#include "ui/main/IntervalColumns.h"
#include "ui/main/RecomputeAtOnce.h"
#include "ui/main/Unit1.h"
#include "ui/plot/PlotForm.h"
#include "ui/plot/TableEffects.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>

namespace {

const QString Organization = QStringLiteral("Morvik");
const QString Program = QStringLiteral("Morvik");

// A level of the user's own from "Andet…" is kept as its number beside the named choice, which
// then holds the last named level; choosing a named level forgets it.
void RememberOwnLevel(const std::shared_ptr<SettingsStore>& store, IntervalColumns& intervals)
{
    const QString key = QStringLiteral("Vis/KonfidensintervalAndet");
    if (store->Contains(key)) {
        bool isNumber = false;
        const double percent = store->Value(key).toDouble(&isNumber);
        if (const auto level = ConfidenceLevel::FromPercent(percent); isNumber && level)
            intervals.SetLevel(*level);
    }
    QObject::connect(&intervals, &IntervalColumns::LevelChanged, &intervals, [store, key](ConfidenceLevel level) {
        const bool named = level == ConfidenceLevel::None || level == ConfidenceLevel::Percent90 ||
                           level == ConfidenceLevel::Percent95 || level == ConfidenceLevel::Percent99;
        if (named)
            store->Remove(key);
        else
            store->SetValue(key, level.Percent());
    });
}

}  // namespace

std::shared_ptr<SettingsStore> RememberedChoices::Open()
{
    return std::make_shared<SettingsStore>(Organization, Program);
}

QString RememberedChoices::FileName()
{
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

    RememberChecked(store, QString::fromLatin1(RecomputeAtOnce::SettingKey), Form1->AtOnce->Genberegnstraks1);
    IntervalColumns& intervals = *Form1->Intervals;
    RememberChoice(store, QStringLiteral("Vis/Konfidensinterval"),
                   {intervals.Ingen1, intervals.N901, intervals.N951, intervals.N991});
    RememberOwnLevel(store, intervals);
    for (QAction* measure : intervals.MeasureItems)
        RememberChecked(store, QStringLiteral("Vis/Maal/") + measure->text().remove(QLatin1Char('&')), measure);

    // The plot window is built on its first showing.
    QObject::connect(Form1->Effects, &TableEffects::PlotCreated, Form1->Effects, [store](TPlotForm* plot) {
        RememberPlacement(store, QStringLiteral("Vinduer/Effektplot"), plot);
        RememberFolder(store, QStringLiteral("Mapper/Billede"), plot->SaveDialog1);
        RememberChoice(store, QStringLiteral("Effektplot/Maal"), plot->MeasureBox);
        RememberChecked(store, QStringLiteral("Effektplot/Logaritmisk"), plot->LogarithmicBox);
    });
}
