#include "core/RowOrigins.h"

#include "core/EffectSizes.h"
#include "core/Exceptions.h"

#include <algorithm>
#include <cstring>

RowState RowOrigins::State(int row) const
{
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
    std::memcpy(&significand, record.t, 8);
    std::memcpy(&signAndExponent, record.t + 8, 2);
    inputs.t = Extended::FromBits(signAndExponent, significand);
    return inputs;
}

void RowOrigins::Computed(int row, const RowInputs& inputs)
{
    if (row < 0)
        return;
    Record record;
    // Only the ten bytes of the value are kept, not the padding of the type.
    const uint64_t significand = inputs.t.Significand();
    const uint16_t signAndExponent = inputs.t.SignAndExponent();
    std::memcpy(record.t, &significand, 8);
    std::memcpy(record.t + 8, &signAndExponent, 2);
    record.n1 = inputs.n1;
    record.n2 = inputs.n2;
    record.decimalMark = inputs.decimalMark;
    if (IsCurrent(row)) {
        // A row computed again from the same inputs has not changed.
        const Record& now = records_[static_cast<std::size_t>(row)];
        if (std::memcmp(now.t, record.t, sizeof record.t) == 0 && now.decimalMark == record.decimalMark &&
            now.n1 == record.n1 && now.n2 == record.n2)
            return;
    }
    Recording(row);
    if (row >= Size()) {
        states_.resize(static_cast<std::size_t>(row) + 1, RowState::NoResults);
        records_.resize(static_cast<std::size_t>(row) + 1);
    }
    records_[static_cast<std::size_t>(row)] = record;
    states_[static_cast<std::size_t>(row)] = RowState::Current;
}

void RowOrigins::Changed(int row)
{
    if (State(row) == RowState::Current) {
        Recording(row);
        states_[static_cast<std::size_t>(row)] = RowState::Stale;
    }
}

void RowOrigins::Confirmed(int row)
{
    if (State(row) == RowState::Stale) {
        Recording(row);
        states_[static_cast<std::size_t>(row)] = RowState::Current;
    }
}

void RowOrigins::Truncate(int rowCount)
{
    if (rowCount < 0 || rowCount >= Size())
        return;
    if (changes_ && rowCount < changes_->floor_) {
        // Rows recorded for the first time go; those there before move into the change.
        Truncate(changes_->floor_);
        changes_->Touch(rowCount, changes_->floor_ - 1);
        changes_->shrinks_.push_back({changes_->entries_.size(), TakeTail(rowCount)});
        changes_->floor_ = rowCount;
        if (changes_->recorded_.size() > static_cast<std::size_t>(rowCount))
            changes_->recorded_.resize(static_cast<std::size_t>(rowCount));
        return;
    }
    states_.resize(static_cast<std::size_t>(rowCount));
    records_.resize(static_cast<std::size_t>(rowCount));
}

std::optional<RowResultValues> RowOrigins::CurrentResults(int row) const
{
    if (!IsCurrent(row))
        return std::nullopt;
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
    if (saved.state == RowState::NoResults) {
        if (row >= 0 && row < Size()) {
            Recording(row);
            states_[static_cast<std::size_t>(row)] = RowState::NoResults;
        }
        return;
    }
    Computed(row, saved.inputs);
    states_[static_cast<std::size_t>(row)] = saved.state;
}

void RowOrigins::RecordChanges()
{
    changes_.reset(new Changes(Size()));
}

void RowOrigins::Recording(int row)
{
    if (!changes_ || row >= changes_->floor_)
        return;
    std::vector<bool>& recorded = changes_->recorded_;
    // Kept for the rows below the floor only, and only while something is recorded.
    if (recorded.empty())
        recorded.resize(static_cast<std::size_t>(changes_->floor_), false);
    if (recorded[static_cast<std::size_t>(row)])
        return;
    recorded[static_cast<std::size_t>(row)] = true;
    changes_->entries_.push_back({row, states_[static_cast<std::size_t>(row)], records_[static_cast<std::size_t>(row)]});
    changes_->Touch(row, row);
}

std::unique_ptr<RowOrigins::Changes> RowOrigins::TakeChanges()
{
    if (!changes_)
        return nullptr;
    std::unique_ptr<Changes> taken(new Changes(Size()));
    taken.swap(changes_);
    taken->recorded_ = {};
    if (Size() > taken->floor_) {
        taken->growFrom_ = taken->floor_;
        taken->growTo_ = Size();
        taken->Touch(taken->growFrom_, taken->growTo_ - 1);
    }
    if (taken->Empty())
        return nullptr;
    return taken;
}

void RowOrigins::ApplyChanges(Changes& changes)
{
    const auto swap = [this, &changes](std::size_t index) {
        Changes::Entry& entry = changes.entries_[index];
        const auto row = static_cast<std::size_t>(entry.row);
        std::swap(entry.state, states_[row]);
        std::swap(entry.record, records_[row]);
    };
    if (changes.inForce_) {
        if (changes.growTo_ > changes.growFrom_)
            changes.grown_ = TakeTail(changes.growFrom_);
        std::size_t next = changes.entries_.size();
        for (auto shrink = changes.shrinks_.rbegin(); shrink != changes.shrinks_.rend(); ++shrink) {
            while (next > shrink->at)
                swap(--next);
            PutTail(std::move(shrink->tail));
        }
        while (next > 0)
            swap(--next);
    } else {
        std::size_t next = 0;
        for (Changes::Shrink& shrink : changes.shrinks_) {
            while (next < shrink.at)
                swap(next++);
            shrink.tail = TakeTail(shrink.tail.first);
        }
        while (next < changes.entries_.size())
            swap(next++);
        if (changes.growTo_ > changes.growFrom_)
            PutTail(std::move(changes.grown_));
    }
    changes.inForce_ = !changes.inForce_;
    // Recording goes on from the records as the change left them.
    if (changes_)
        changes_.reset(new Changes(Size()));
}

RowOrigins::Tail RowOrigins::TakeTail(int first)
{
    Tail tail;
    tail.first = first;
    if (first >= Size())
        return tail;
    const auto kept = static_cast<std::size_t>(first);
    if (kept <= states_.size() / 2) {
        // Most rows go: the whole vectors move out, and the few rows that stay are copied back.
        tail.base = 0;
        tail.states = std::move(states_);
        tail.records = std::move(records_);
        states_.assign(tail.states.begin(), tail.states.begin() + first);
        records_.assign(tail.records.begin(), tail.records.begin() + first);
    } else {
        tail.base = first;
        tail.states.assign(states_.begin() + first, states_.end());
        tail.records.assign(records_.begin() + first, records_.end());
        states_.resize(kept);
        records_.resize(kept);
        states_.shrink_to_fit();
        records_.shrink_to_fit();
    }
    return tail;
}

void RowOrigins::PutTail(Tail&& tail)
{
    if (tail.states.empty())
        return;
    const auto kept = static_cast<std::size_t>(tail.first);
    states_.resize(kept, RowState::NoResults);
    records_.resize(kept);
    if (tail.base == 0) {
        std::copy(states_.begin(), states_.end(), tail.states.begin());
        std::copy(records_.begin(), records_.end(), tail.records.begin());
        states_ = std::move(tail.states);
        records_ = std::move(tail.records);
    } else {
        states_.insert(states_.end(), tail.states.begin(), tail.states.end());
        records_.insert(records_.end(), tail.records.begin(), tail.records.end());
    }
    const int first = tail.first;
    tail = Tail();
    tail.first = first;
}

void RowOrigins::Changes::Touch(int first, int last)
{
    const bool none = lastRow_ < firstRow_;
    firstRow_ = none ? first : std::min(firstRow_, first);
    lastRow_ = none ? last : std::max(lastRow_, last);
}

std::size_t RowOrigins::Changes::Bytes() const
{
    std::size_t bytes = entries_.size() * sizeof(Entry) + recorded_.capacity() / 8 + grown_.Bytes();
    for (const Shrink& shrink : shrinks_)
        bytes += sizeof(Shrink) + shrink.tail.Bytes();
    return bytes;
}

RowOrigins::StaleRows RowOrigins::Stale(std::size_t firstFew) const
{
    StaleRows stale;
    for (std::size_t row = 0; row < states_.size(); ++row) {
        if (states_[row] != RowState::Stale)
            continue;
        if (stale.first.size() < firstFew)
            stale.first.push_back(static_cast<int>(row));
        ++stale.count;
    }
    return stale;
}
