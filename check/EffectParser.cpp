/*
 * Finds effect sizes written as a name, an equals sign and a number, with an optional interval
 * after them, plus intervals that stand alone, between from and to. FindEffects walks the text
 * byte by byte. At a word start it tries TakeEffectName, the relation, the value and TakeInterval,
 * and AnotherQuantityEnd then decides whether the interval goes to the effect or to the loose
 * list. At the start of a digit run it tries LooseIntervalEnd instead. TakeInterval puts the
 * Cursor back when it reads nothing; TakeBounds and TakeLevelAndName leave it where they stopped,
 * so their callers reposition it.
 */
#include "check/EffectParser.h"

namespace textscan {

namespace {

// Every name except the spelt-out "eta squared" must not run on into a letter, so "do" or "green"
// give nothing.
std::optional<EffectKind> TakeEffectName(Cursor& c)
{
    // A partial eta squared's "p", "_p" or subscript p, before or after the square.
    const auto partial = [&c] {
        // When neither mark follows, a lone '_' taken on the way is given back by moving to at.
        const Pos at = c.At();
        if (c.Take(0x209A))
            return;
        c.Take('_');
        if (c.Take('p') || c.Take('P'))
            return;
        c.MoveTo(at);
    };
    const char32_t first = c.Char();
    if (first == 'd') {
        c.Next();
        const Pos at = c.At();
        // The "|| true" makes the underscore optional; a '_' with no 'z' after it is given back,
        // so the letter check sees the '_'.
        if (!((c.Take('_') || true) && c.Take('z')))
            c.MoveTo(at);
        return IsLetter(c.Char()) ? std::nullopt : std::optional(EffectKind::D);
    }
    if (first == 'g') {
        c.Next();
        return IsLetter(c.Char()) ? std::nullopt : std::optional(EffectKind::G);
    }
    if (first == 'r') {
        c.Next();
        return IsLetter(c.Char()) ? std::nullopt : std::optional(EffectKind::R);
    }
    if (first == 0x3B7) {  // η
        c.Next();
        // Partial marks are accepted both before and after the square.
        partial();
        if (!TakeSquare(c))
            return std::nullopt;
        partial();
        return IsLetter(c.Char()) ? std::nullopt : std::optional(EffectKind::EtaSquared);
    }
    // This form takes partial marks only after the square. Without a square, one '-', ' ' or '_'
    // and "squared" are tried on a copy, so c stays after "eta" if they are absent.
    if (c.TakeText("eta", false)) {
        if (TakeSquare(c)) {
            partial();
            return IsLetter(c.Char()) ? std::nullopt : std::optional(EffectKind::EtaSquared);
        }
        Cursor look = c;
        look.Take('-') || look.Take(' ') || look.Take('_');
        if (look.TakeText("squared")) {
            c = look;
            return EffectKind::EtaSquared;
        }
    }
    return std::nullopt;
}

// "[a, b]" or "(a; b)", also "a to b" and "a til b" between the brackets.
bool TakeBounds(Cursor& c, RawInterval& interval)
{
    if (!c.Take('[') && !c.Take('('))
        return false;
    c.SkipSpace();
    interval.low = TakeSignedNumber(c);
    if (!interval.low.found)
        return false;
    c.SkipSpace();
    if (!c.Take(',') && !c.Take(';') && !c.TakeText("to") && !c.TakeText("til") && !IsDash(c.Char()))
        return false;
    // A dash is consumed as the separator only when no number starts right after it; in "[1 -2]"
    // it is left for TakeSignedNumber.
    if (IsDash(c.Char()) && !StartsNumber(c, c.At() + c.Peek().length))
        c.Next();
    c.SkipSpace();
    interval.high = TakeSignedNumber(c);
    if (!interval.high.found)
        return false;
    c.SkipSpace();
    // The closer is not matched to the opener; the comma operator steps past it and still yields
    // true.
    return IsCloser(c.Char()) && (c.Next(), true);
}

// "95% CI", "(95 % KI", "90% confidence interval": the level and the interval's name.
std::optional<double> TakeLevelAndName(Cursor& c)
{
    c.Take('(');
    c.SkipSpace();
    const RawNumber level = TakeNumber(c, false, false);
    if (!level.found)
        return std::nullopt;
    c.SkipSpace();
    if (!c.Take('%'))
        return std::nullopt;
    c.SkipSpace();
    if (!(c.TakeText("ci") || c.TakeText("c.i.", false) || c.TakeText("ki") || c.TakeText("konfidensinterval") ||
          c.TakeText("confidence interval")))
        return std::nullopt;
    // The second argument tells Interpret whether the printed level holds a comma.
    return Interpret(level, level.body.find(',') != std::string::npos).value;
}

// ", 95% CI [a, b]", "(95 % KI [a; b])" or a bare "[a, b]" (read as 95 %) after an estimate.
std::optional<RawInterval> TakeInterval(Cursor& c)
{
    const Pos start = c.At();
    // Skips at most six spaces, commas or semicolons, as in ", 95% CI".
    for (int steps = 0; steps < 6 && !c.End(); ++steps) {
        const char32_t ch = c.Char();
        if (IsSpace(ch) || ch == ',' || ch == ';')
            c.Next();
        else
            break;
    }
    RawInterval interval;
    const Pos bare = c.At();
    // Bare bounds keep RawInterval's default 95 % level.
    if (TakeBounds(c, interval))
        return interval;
    c.MoveTo(bare);
    if (const std::optional<double> level = TakeLevelAndName(c)) {
        c.SkipSpace();
        c.Take(':') || c.Take('=');
        c.SkipSpace();
        if (TakeBounds(c, interval)) {
            interval.levelPercent = *level;
            // Closes a parenthesis TakeLevelAndName may have opened.
            c.Take(')');
            return interval;
        }
    }
    c.MoveTo(start);
    return std::nullopt;
}

// "for the difference", "of the mean difference", "for the raw difference" after an interval:
// the interval is another quantity's, whatever estimate stands before it. The end of those
// words, or npos.
Pos AnotherQuantityEnd(Cursor c)
{
    // The Cursor is a copy, so the caller's position never moves; the article and modifier are
    // optional, the preposition and difference word are not.
    c.SkipSpace();
    if (!c.TakeText("for") && !c.TakeText("of") && !c.TakeText("af"))
        return std::string_view::npos;
    c.SkipSpace();
    c.TakeText("the") || c.TakeText("den");
    c.SkipSpace();
    c.TakeText("mean") || c.TakeText("raw") || c.TakeText("unstandardized") || c.TakeText("unstandardised") ||
        c.TakeText("rå") || c.TakeText("gennemsnitlige");
    c.SkipSpace();
    if (c.TakeText("difference") || c.TakeText("differences") || c.TakeText("forskel") || c.TakeText("forskellen"))
        return c.At();
    return std::string_view::npos;
}

// An interval's level and name with its bounds, if they follow within a few words ("95% CI of
// the difference [1.0, 3.2]"): the end of what was read, or npos.
Pos LooseIntervalEnd(std::string_view s, Pos at)
{
    Cursor c(s, at);
    if (!TakeLevelAndName(c))
        return std::string_view::npos;
    const Pos named = c.At();
    // Each '[' or '(' within 48 bytes of the name is tried; the first that reads as bounds ends
    // the interval.
    constexpr Pos WordsBeforeBounds = 48;
    for (Pos i = named; i < std::min(s.size(), named + WordsBeforeBounds); ++i) {
        if (s[i] != '[' && s[i] != '(')
            continue;
        Cursor bounds(s, i);
        RawInterval interval;
        if (TakeBounds(bounds, interval))
            return bounds.At();
    }
    // Without bounds, a lone "95% CI" still counts as a loose interval.
    return named;
}

}  // namespace

EffectsFound FindEffects(std::string_view s, Pos from, Pos to)
{
    EffectsFound found;
    for (Pos i = from; i < to;) {
        const char ch = s[i];
        // The last test matches the two UTF-8 bytes of η; upper-case D, G and R never start a
        // candidate.
        const bool candidate = ch == 'd' || ch == 'g' || ch == 'r' || ch == 'e' || ch == 'E' ||
                               (static_cast<unsigned char>(ch) == 0xCE && i + 1 < s.size() &&
                                static_cast<unsigned char>(s[i + 1]) == 0xB7);
        if (candidate && AtWordStart(s, i)) {
            Cursor c(s, i);
            if (const std::optional<EffectKind> kind = TakeEffectName(c)) {
                c.SkipSpace();
                // Only an equals relation makes an effect, so "d < 0.2" falls through to the digit
                // scan.
                if (TakeRelation(c) == Relation::Equal) {
                    c.SkipSpace();
                    RawEffect effect;
                    effect.begin = i;
                    effect.kind = *kind;
                    effect.value = TakeSignedNumber(c);
                    if (effect.value.found && c.At() <= to) {
                        effect.end = c.At();
                        effect.splitValue = FollowedByNumber(c, effect.value);
                        const Pos afterValue = c.At();
                        if (std::optional<RawInterval> interval = TakeInterval(c); interval && c.At() <= to) {
                            // npos fails this test for any to below npos. Example: "d = 0.45, 95%
                            // CI [0.12, 0.78] for the mean difference" gives an effect ending
                            // after 0.45 and a loose interval from "95%" to "difference".
                            if (const Pos wordsEnd = AnotherQuantityEnd(c); wordsEnd <= to) {
                                Pos intervalBegin = afterValue;
                                // Skips space, comma and semicolon after the value, stepping at
                                // least one byte each time.
                                while (intervalBegin < c.At() && (IsSpace(Decode(s, intervalBegin).value) ||
                                                                  s[intervalBegin] == ',' || s[intervalBegin] == ';'))
                                    intervalBegin += std::max<Pos>(1, Decode(s, intervalBegin).length);
                                found.loose.push_back({intervalBegin, wordsEnd});
                            } else {
                                effect.interval = interval;
                                effect.end = c.At();
                            }
                        }
                        found.effects.push_back(effect);
                        // Resuming past the loose words keeps the digit scan from reporting that
                        // interval twice.
                        i = std::max(effect.end, found.loose.empty() ? effect.end : found.loose.back().end);
                        continue;
                    }
                }
            }
        }
        // A digit that begins a run may open a level such as "95%".
        if (IsDigit(static_cast<unsigned char>(ch)) && (i == from || !IsDigit(static_cast<unsigned char>(s[i - 1])))) {
            if (const Pos end = LooseIntervalEnd(s, i); end != std::string_view::npos && end <= to) {
                found.loose.push_back({i, end});
                i = end;
                continue;
            }
        }
        ++i;
    }
    return found;
}

}  // namespace textscan
