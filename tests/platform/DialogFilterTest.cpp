/*
 * Checks two dialog helpers: NameFilters turns "label|pattern" pairs into Qt name filters, and
 * CaptionWithAccessKey marks one access key per caption.
 */
#include "platform/Controls.h"
#include "platform/Dialogs.h"

#include <gtest/gtest.h>

TEST(FileDialogFilter, TurnsTheBarNotationIntoQtNameFilters)
{
    EXPECT_EQ(TOpenDialog::NameFilters("Text|*.txt"), QStringList{"Text (*.txt)"});
    EXPECT_EQ(TOpenDialog::NameFilters("Text (*.txt)|*.txt|Data (*.dat)|*.dat"),
              (QStringList{"Text (*.txt)", "Data (*.dat)"}));
    EXPECT_EQ(TOpenDialog::NameFilters("Alle|*.txt;*.dat"), QStringList{"Alle (*.txt *.dat)"});
}

TEST(AccessKeys, TakeTheFirstLetterNotUsedBeforeOnTheSameLevel)
{
    QString used;
    EXPECT_EQ(CaptionWithAccessKey("Indtast", used), "&Indtast");
    EXPECT_EQ(CaptionWithAccessKey("Indlæs", used), "I&ndlæs");
    EXPECT_EQ(CaptionWithAccessKey("Gem resultat", used), "&Gem resultat");
    EXPECT_EQ(CaptionWithAccessKey("Afslut", used), "&Afslut");
    EXPECT_EQ(CaptionWithAccessKey("Aa", used), "Aa");
}
