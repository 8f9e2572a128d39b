/*
 * Gives each GUI test a fresh window set with the main window shown and active, as after start-up.
 * SetUp builds it and focuses the table, TearDown destroys it, and the helpers drive that table as
 * a user would, by mouse, by key or by setting cells.
 */
#pragma once

#include "app/WindowSet.h"
#include "platform/StringGrid.h"
#include "ui/main/Unit1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

// A fresh window set per test with the main window shown and active, as after start-up.
class WindowSetTest : public ::testing::Test {
public:
    void SetUp() override
    {
        CreateWindowSet();
        Form1->Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        grid = Form1->StringGrid1;
        grid->setFocus();
    }
    void TearDown() override { DestroyWindowSet(); }

    void ClickCell(int col, int row)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(col, row).center());
    }
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(grid, static_cast<Qt::Key>(key), modifiers);
    }
    // Adds rows one by one until the row exists, then fills columns 1 to 3; Form1->NextRow is left
    // alone, so callers that need it set it themselves.
    void SetRow(int row, const char* n1, const char* n2, const char* t)
    {
        while (grid->RowCount() <= row)
            grid->SetRowCount(grid->RowCount() + 1);
        grid->SetCells(1, row, QString::fromUtf8(n1));
        grid->SetCells(2, row, QString::fromUtf8(n2));
        grid->SetCells(3, row, QString::fromUtf8(t));
    }

    TStringGrid* grid = nullptr;
};
