/*
 * Checks the accessible names that Qt reports for the three entry fields, the results grid and the
 * explanation memo.
 */
#include "tests/support/GuiTest.h"

#include "app/WindowSet.h"
#include "platform/Controls.h"
#include "platform/StringGrid.h"
#include "ui/entry/Unit2.h"
#include "ui/info/Unit3.h"
#include "ui/main/Unit1.h"

#include <gtest/gtest.h>

#include <QAccessible>

namespace {

QString AccessibleName(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    // A widget without an interface yields a placeholder name, so the comparison fails readably
    // instead of dereferencing null.
    return face ? face->text(QAccessible::Name) : QStringLiteral("<no interface>");
}

// What a screen reader says when it reaches each field, the table and the explanation.
TEST(Accessibility, TheFieldsTheTableAndTheExplanationHaveNames)
{
    // The forms are read only between creating and destroying the window set.
    CreateWindowSet();
    EXPECT_EQ(AccessibleName(Form2->Edit1), "n1");
    EXPECT_EQ(AccessibleName(Form2->Edit2), "n2");
    EXPECT_EQ(AccessibleName(Form2->Edit3), "t");
    EXPECT_EQ(AccessibleName(Form1->StringGrid1), "Resultater");
    EXPECT_EQ(AccessibleName(Form3->Memo1), "Forklaring");
    DestroyWindowSet();
}

}
