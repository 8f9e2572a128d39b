/*
 * Describes each measure once in a constant table, which every lookup, MeasureSet::AnyWith and the
 * listing of all measures walk or index. Row i must describe the enumerator whose value is i;
 * InOrder checks this at compile time, so TraitsOf can index the table by the measure's value.
 * MeasureValues starts with every value NaN and every interval empty.
 */
#include "core/Measure.h"

#include "core/Texts.h"

#include <limits>

namespace {

// Fields follow MeasureTraits in order. eta_squared and f_squared have no caption, batch name or
// settings keys, so MeasureOfBatchName never finds them. Only D, G and R have noncentral-t bounds
// and a bound rule, only p is written as a PValue cell, and D, G and R are the rows with a signed
// axis.
constexpr MeasureTraits Traits[MeasureCount] = {
    {Measure::EtaSquared, "eta_squared", "η²", false, {}, {}, {}, {}, MeasureBounds::NoncentralF, CellForm::Result,
     false,
     TR_NOOP("Measure",
         "eta_squared (η²): den andel af den samlede variation, som forskellen mellem de to grupper forklarer, fra 0 "
         "til 1. 0 betyder ingen forskel; jo nærmere 1, jo større er forskellen i forhold til spredningen inden for "
         "grupperne. Som tommelfingerregel er 0,01 en lille, 0,06 en mellemstor og 0,14 en stor effekt."),
     {}},
    {Measure::FSquared, "f_squared", "f²", true, {}, {}, {}, {}, MeasureBounds::NoncentralF, CellForm::Result, false,
     TR_NOOP("Measure",
         "f_squared (Cohens f²): den forklarede variation i forhold til den uforklarede, eta_squared / (1 - "
         "eta_squared), fra 0 og opefter uden øvre grænse. Som tommelfingerregel er 0,01 en lille, 0,06 en "
         "mellemstor og 0,16 en stor effekt."),
     {}},
    {Measure::P, "p", {}, false, TR_NOOP("Measure", "p-værdi"), "p", "measures/p", "Vis/Maal/p-værdi",
     MeasureBounds::None, CellForm::PValue, false,
     TR_NOOP("Measure",
         "Tosidet p-værdi for t-testen: sandsynligheden for en t, der ligger mindst så langt fra 0 som den observerede, "
         "hvis grupperne ikke er forskellige. Vises med tre betydende cifre og under 0.001 i videnskabelig notation; en "
         "kopi giver hele værdien."),
     {}},
    {Measure::D, "d", "d", true, TR_NOOP("Measure", "Cohens d"), "d", "measures/cohens_d", "Vis/Maal/Cohens d",
     MeasureBounds::NoncentralT, CellForm::SignedResult, true,
     TR_NOOP("Measure",
         "Cohens d: forskellen mellem gruppernes middelværdier målt i den fælles standardafvigelse, d = t · √(1/n1 + "
         "1/n2), eksakt også for ulige store grupper. Fortegnet følger t; 0,2 kaldes ofte lille, 0,5 middel og 0,8 "
         "stor."),
     TR_NOOP("Measure", "d-grænsen er δ · √(1/n1 + 1/n2).")},
    {Measure::G, "g", "g", true, TR_NOOP("Measure", "Hedges' g"), "g", "measures/hedges_g", "Vis/Maal/Hedges' g",
     MeasureBounds::NoncentralT, CellForm::SignedResult, true,
     TR_NOOP("Measure",
         "Hedges' g: Cohens d rettet for den skævhed, små stikprøver giver, g = d · J(df) med den eksakte J ud fra "
         "gammafunktionen. Læses som d og ligger lidt nærmere 0."),
     TR_NOOP("Measure", "g-grænsen er d-grænsen · J(df).")},
    {Measure::R, "r", "r", false, "r", "r", "measures/r", "Vis/Maal/r", MeasureBounds::NoncentralT,
     CellForm::SignedResult, true,
     TR_NOOP("Measure",
         "r: den punktbiseriale korrelation mellem gruppe og måling, r = t / √(t² + df), fra -1 til 1 med fortegnet af "
         "t. r² er eta_squared."),
     TR_NOOP("Measure", "r-grænsen er δ / √(δ² + df).")},
    {Measure::OmegaSquared, "omega_squared", "ω²", false, "omega_squared", "omega2", "measures/omega_squared",
     "Vis/Maal/omega_squared", MeasureBounds::None, CellForm::Result, false,
     TR_NOOP("Measure",
         "omega_squared = max(0, (t² - 1) / (t² + df + 1)): den andel af variansen, gruppen forklarer i populationen, "
         "mindre skæv end eta_squared. Et interval for populationens andel er eta_squared-intervallet."),
     {}},
    {Measure::EpsilonSquared, "epsilon_squared", "ε²", false, "epsilon_squared", "epsilon2",
     "measures/epsilon_squared", "Vis/Maal/epsilon_squared", MeasureBounds::None, CellForm::Result, false,
     TR_NOOP("Measure",
         "epsilon_squared = max(0, (t² - 1) / (t² + df)): den andel af variansen, gruppen forklarer i populationen, "
         "mindre skæv end eta_squared. Et interval for populationens andel er eta_squared-intervallet."),
     {}},
};

// Being constexpr, it runs inside the static_assert: swapping the D and G rows would stop the
// build.
constexpr bool InOrder()
{
    for (int i = 0; i < MeasureCount; ++i)
        if (static_cast<int>(Traits[i].measure) != i)
            return false;
    return true;
}
static_assert(InOrder(), "the traits table is indexed by the measure");

}  // namespace

std::span<const MeasureTraits> AllMeasures()
{
    // The span covers all MeasureCount rows in enumerator order, which is the column order.
    return Traits;
}

const MeasureTraits& TraitsOf(Measure measure)
{
    // Direct indexing is sound only because the static_assert ties row i to enumerator i.
    return Traits[static_cast<int>(measure)];
}

std::optional<Measure> MeasureOfBatchName(std::string_view name)
{
    // The empty check keeps an empty name from matching eta_squared or f_squared, whose batch
    // names are empty.
    for (const MeasureTraits& traits : Traits)
        if (!traits.batchName.empty() && traits.batchName == name)
            return traits.measure;
    return std::nullopt;
}

std::optional<Measure> MeasureOfName(std::string_view name)
{
    // Exact, case-sensitive match; every row has a non-empty name, so an empty name finds nothing.
    for (const MeasureTraits& traits : Traits)
        if (traits.name == name)
            return traits.measure;
    return std::nullopt;
}

bool MeasureSet::AnyWith(MeasureBounds bounds) const
{
    // A set holding only D answers true for NoncentralT and false for NoncentralF.
    for (const MeasureTraits& traits : Traits)
        if (traits.bounds == bounds && Contains(traits.measure))
            return true;
    return false;
}

MeasureValues::MeasureValues()
{
    // NaN marks "no value" until a computation fills it; each interval stays empty until one is
    // set.
    for (double& v : value)
        v = std::numeric_limits<double>::quiet_NaN();
}
