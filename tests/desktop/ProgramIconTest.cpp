#include "tests/support/GuiTest.h"

#include "app/ProgramIcon.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

namespace {

// The drawing renders in every size a desktop asks for, with the picture's two colours.
TEST(ProgramIcon, IsDrawnInEverySize)
{
    const QIcon icon = ProgramIcon();
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage image = icon.pixmap(size, size).toImage();
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0) << "the corners are rounded off";
        const QColor middle = image.pixelColor(size / 2, size / 2);
        EXPECT_EQ(middle.alpha(), 255);
        EXPECT_NE(middle, QColor(Qt::black));
    }
}

}
