/*
 * Checks that names built from raw bytes keep those bytes: FileNameBytes and FileNamePath give
 * back exactly the bytes passed to FileNameFromBytes, even when they are not valid UTF-8, while
 * DisplayFileName shows each undecodable byte as U+FFFD. The drop test holds dropped file URLs to
 * the same rule.
 */
#include "platform/FileDrop.h"
#include "platform/FileNames.h"

#include <gtest/gtest.h>

#include <QMimeData>
#include <QUrl>

#include <string>

namespace {

struct NameCase {
    const char* name;
    std::string bytes;
    QString shown;
};

class ByteNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(ByteNames, ComeBackUnchangedAndShowTheReplacementCharacter)
{
    const QString name = FileNameFromBytes(GetParam().bytes);
    EXPECT_EQ(FileNameBytes(name), GetParam().bytes);
    EXPECT_EQ(FileNamePath(name).native(), GetParam().bytes);
    EXPECT_EQ(DisplayFileName(name), GetParam().shown);
}

// The first three cases are valid UTF-8 and show as decoded; each later case breaks UTF-8 in the
// way its name says, and every one of its bytes shows as one U+FFFD, so three bad bytes give three
// replacement characters.
INSTANTIATE_TEST_SUITE_P(
    Names, ByteNames,
    ::testing::Values(NameCase{"Ascii", "/tmp/data.txt", QStringLiteral("/tmp/data.txt")},
                      NameCase{"Utf8", "/tmp/r\xc3\xa6kker.txt", QStringLiteral("/tmp/rækker.txt")},
                      NameCase{"FourByteUtf8", "\xf0\x9f\x93\x88.txt", QString::fromUtf8("\xf0\x9f\x93\x88.txt")},
                      NameCase{"LoneByte", "bad\xff.txt", QStringLiteral("bad\uFFFD.txt")},
                      NameCase{"CutSequence", "\xc3", QStringLiteral("\uFFFD")},
                      NameCase{"Latin1", "\xe6\xf8\xe5", QStringLiteral("\uFFFD\uFFFD\uFFFD")},
                      NameCase{"EncodedSurrogate", "\xed\xb3\xbf", QStringLiteral("\uFFFD\uFFFD\uFFFD")},
                      NameCase{"Overlong", "\xc0\xaf", QStringLiteral("\uFFFD\uFFFD")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileDrop, KeepsTheBytesOfADroppedName)
{
    QMimeData data;
    // The first URL carries the byte %FF, which must come back as that raw byte, while the second
    // decodes to an ordinary UTF-8 name.
    data.setUrls({QUrl(QStringLiteral("file:///tmp/bad%FF.txt")), QUrl(QStringLiteral("file:///tmp/r%C3%A6kke.txt"))});
    const QStringList files = DroppedFiles(&data);
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(FileNameBytes(files[0]), "/tmp/bad\xff.txt");
    EXPECT_EQ(files[1], QStringLiteral("/tmp/række.txt"));
}

}  // namespace
