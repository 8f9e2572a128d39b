#pragma once

#include "platform/Form.h"

#include <QStringList>

class TMemo;

// The explanation window: a fixed text on the two measures and on using the program, Danish
// as designed, or in the interface's language.
class TForm3 : public TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    TMemo* Memo1;

    // The text as designed, line by line, in the interface's language.
    static QStringList DesignedLines();
};

extern TForm3* Form3;
