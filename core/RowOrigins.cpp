/*
 * Keeps, for each table row, the state of its results and a packed copy of the inputs they were
 * computed from. Computed stores the inputs and marks the row Current, Changed and Confirmed move
 * it between Current and Stale, Truncate drops rows at the end, and Save with Restore carries one
 * row's record across an operation. The state and record vectors are resized together, so an index
 * below Size is valid in both. ResultsOf recomputes eta squared and f squared from stored inputs
 * and turns an Exception into an empty result.
 */
#include "core/RowOrigins.h"

#include "core/EffectSizes.h"
#include "core/Exceptions.h"

#include <cstring>

RowState RowOrigins::State(int row) const
{
    // A negative row or one never recorded counts as having no results, so callers may ask about
    // any row number.
    if (row < 0 || row >= Size())
        return RowState::NoResults;
    return states_[static_cast<std::size_t>(row)];
}

std::optional<RowInputs> RowOrigins::Inputs(int row) const
{
    if (State(row) == RowState::NoResults)
        return std::nullopt;
    const Record& record = records_[static_cast<std::size_t>(row)];
    RowInputs inputs;
    inputs.n1 = record.n1;
    inputs.n2 = record.n2;
    inputs.decimalMark = record.decimalMark;
    uint64_t significand = 0;
    uint16_t signAndExponent = 0;
    // The ten bytes are read back in the order Computed wrote them: the 8-byte significand first,
    // then the 2-byte sign and exponent.
    std::memcpy(&significand, record.t, 8);
    std::memcpy(&signAndExponent, record.t + 8, 2);
    inputs.t = Extended::FromBits(signAndExponent, significand);
    return inputs;
}

void RowOrigins::Computed(int row, const RowInputs& inputs)
{
    if (row < 0)
        return;
    if (row >= Size()) {
        // Recording a row past the end fills the rows between with NoResults: recording row 5 in a
        // table of 2 adds rows 2 to 4 without results.
        states_.resize(static_cast<std::size_t>(row) + 1, RowState::NoResults);
        records_.resize(static_cast<std::size_t>(row) + 1);
    }
    Record& record = records_[static_cast<std::size_t>(row)];
    // Only the ten bytes of the value are kept, not the padding of the type.
    const uint64_t significand = inputs.t.Significand();
    const uint16_t signAndExponent = inputs.t.SignAndExponent();
    std::memcpy(record.t, &significand, 8);
    std::memcpy(record.t + 8, &signAndExponent, 2);
    record.n1 = inputs.n1;
    record.n2 = inputs.n2;
    record.decimalMark = inputs.decimalMark;
    states_[static_cast<std::size_t>(row)] = RowState::Current;
}

void RowOrigins::Changed(int row)
{
    // Only a Current row becomes Stale; a row without results stays without.
    if (State(row) == RowState::Current)
        states_[static_cast<std::size_t>(row)] = RowState::Stale;
}

void RowOrigins::Confirmed(int row)
{
    if (State(row) == RowState::Stale)
        states_[static_cast<std::size_t>(row)] = RowState::Current;
}

void RowOrigins::Truncate(int rowCount)
{
    // Only shrinks; a count at or above Size, or a negative one, changes nothing.
    if (rowCount >= 0 && rowCount < Size()) {
        states_.resize(static_cast<std::size_t>(rowCount));
        records_.resize(static_cast<std::size_t>(rowCount));
    }
}

std::optional<RowResultValues> RowOrigins::CurrentResults(int row) const
{
    if (!IsCurrent(row))
        return std::nullopt;
    // IsCurrent implies a state other than NoResults, so Inputs has a value here.
    return ResultsOf(*Inputs(row));
}

std::optional<RowResultValues> ResultsOf(const RowInputs& inputs)
{
    try {
        RowResultValues values;
        values.etaSquared = ComputeEffectSizes::EtaSquaredStep(inputs.n1, inputs.n2, inputs.t);
        values.fSquared = ComputeEffectSizes::FSquaredStep(values.etaSquared);
        return values;
    } catch (const Exception&) {
        // A fault in either step, including FSquaredStep on a computed eta squared, leaves the row
        // without results.
        return std::nullopt;
    }
}

RowOrigins::Saved RowOrigins::Save(int row) const
{
    Saved saved;
    saved.state = State(row);
    if (const std::optional<RowInputs> inputs = Inputs(row))
        saved.inputs = *inputs;
    return saved;
}

void RowOrigins::Restore(int row, const Saved& saved)
{
    // Restoring NoResults only resets the state; the old record stays in place, but Inputs ignores
    // it.
    if (saved.state == RowState::NoResults) {
        if (row >= 0 && row < Size())
            states_[static_cast<std::size_t>(row)] = RowState::NoResults;
        return;
    }
    // Computed marks the row Current and grows the vectors as needed, and the saved state, Current
    // or Stale, is then written over that mark.
    Computed(row, saved.inputs);
    states_[static_cast<std::size_t>(row)] = saved.state;
}
