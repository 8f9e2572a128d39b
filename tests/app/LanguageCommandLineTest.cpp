/*
 * Starts the program as a child process through RunProgram and checks the language of what it
 * prints. Help is Danish by default and English with --language en, wherever that option stands on
 * the line. A bad --language value is refused. Batch messages get translated, while results and
 * the column names of the script formats stay byte for byte the same in both languages.
 */
#include "tests/app/ProgramRun.h"
#include "tests/support/TestFolder.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// True when the text, decoded as UTF-8, holds any of the six Danish letters; an English help text
// must hold none of them.
bool HasDanishLetters(const QByteArray& text)
{
    return QString::fromUtf8(text).contains(QRegularExpression(QStringLiteral("[æøåÆØÅ]")));
}

// --help is Danish at every start, and English with --language en, in any place of the line.
TEST(LanguageCommandLine, HelpSpeaksTheLanguageAsked)
{
    const ProgramRun danish = RunProgram({"--help"});
    EXPECT_EQ(danish.status, 0);
    EXPECT_TRUE(danish.out.startsWith("Brug: Morvik")) << danish.out.constData();
    // The split form before --help and the joined "=" form after it must both give English, so the
    // option counts in any place of the line.
    for (const QStringList& arguments : {QStringList{"--language", "en", "--help"}, QStringList{"--help", "--language=en"}}) {
        const ProgramRun english = RunProgram(arguments);
        EXPECT_EQ(english.status, 0);
        EXPECT_TRUE(english.out.startsWith("Usage: Morvik")) << english.out.constData();
        EXPECT_TRUE(english.out.contains("--format FORMAT      the form of the result"));
        EXPECT_TRUE(english.out.contains("p, d, g, r, omega2 and epsilon2"));
        EXPECT_FALSE(HasDanishLetters(english.out)) << english.out.constData();
    }
}

TEST(LanguageCommandLine, AnUnknownLanguageIsRefusedInDanish)
{
    // An unknown code, a missing value, and the joined form after --batch each end with status 2
    // and an empty standard output, even though input is given; the refusal itself stays Danish.
    for (const QStringList& arguments : {QStringList{"--language", "de"}, QStringList{"--language"},
                                         QStringList{"--batch", "--language=sv"}}) {
        const ProgramRun run = RunProgram(arguments, "10 12 2.5\n");
        EXPECT_EQ(run.status, 2) << arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_TRUE(run.err.startsWith("Morvik: tilvalget --language skal efterfølges af da eller en.\n"))
            << run.err.constData();
    }
}

// Batch mode's messages in English; its results do not change with the language.
TEST(LanguageCommandLine, BatchMessagesSpeakEnglishAndTheResultStaysTheSame)
{
    // The folder only supplies a path; missing.txt is never written there.
    const TestFolder folder;
    struct Message {
        QStringList arguments;
        QByteArray input;
        int status;
        QByteArray message;
    };
    // Each case pairs an exit status with the exact English standard-error text: 2 for an
    // unreadable file or a bad option, 3 for the decimal-mark warning, 1 for a line that faults.
    const Message messages[] = {
        {{"--batch", folder.Path("missing.txt")}, {}, 2,
         "The file \"" + folder.Path("missing.txt").toUtf8() + "\" could not be read: the file does not exist.\n"},
        {{"--batch", "--decimal-mark", "."}, "10 12 2,5\n", 3,
         "Warning: 1 line without results uses a comma as the decimal mark; use --decimal-mark , to read it.\n"},
        {{"--batch", "--decimal-mark", "."}, "10 12 2.5\n1 1 2\n", 1, "Line 2: Floating point division by zero.\n"},
        {{"--batch", "--ci"}, {}, 2,
         "Morvik: the option --ci must be followed by a level from 50 to 99.9, for example 95 or 97.5.\n"
         "Type \"Morvik --help\" to see how the program is used.\n"},
    };
    for (const Message& message : messages) {
        SCOPED_TRACE(message.arguments.join(' ').toStdString());
        const ProgramRun english = RunProgram(QStringList{"--language", "en"} + message.arguments, message.input);
        EXPECT_EQ(english.status, message.status);
        EXPECT_EQ(english.err, message.message);
        // The same run without --language must give the same status and standard output but a
        // different standard error, so only the messages are translated.
        const ProgramRun danish = RunProgram(message.arguments, message.input);
        EXPECT_EQ(danish.status, message.status);
        EXPECT_EQ(danish.out, english.out);
        EXPECT_NE(danish.err, english.err);
    }
}

// The column names of the formats for scripts never change with the language.
TEST(LanguageCommandLine, ScriptColumnsKeepTheirNames)
{
    const struct {
        const char* format;
        // The result format's bound column keeps its Danish name under English too, just as the
        // tsv and csv names stay English under Danish.
        const char* boundName;
    } cases[] = {{"tsv", "eta_squared_lower"}, {"csv", "eta_squared_lower"}, {"result", "eta_squared 95% nedre"}};
    for (const auto& [format, boundName] : cases) {
        const QStringList arguments = {"--batch", "--decimal-mark", ".", "--ci", "95", "--measures", "d", "--format", format};
        const ProgramRun danish = RunProgram(arguments, "10 12 2.5\n");
        const ProgramRun english = RunProgram(QStringList{"--language", "en"} + arguments, "10 12 2.5\n");
        EXPECT_EQ(english.status, 0) << format;
        EXPECT_EQ(english.out, danish.out) << format;
        EXPECT_TRUE(english.out.contains(boundName)) << format;
    }
}

}  // namespace
