#pragma once

#include "platform/Form.h"

#include <QStringList>

class TMemo;

// The explanation window: a fixed Danish text on the two measures and on using the program.
class TForm3 : public TForm {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    TMemo* Memo1;

    // The text as designed, line by line.
    static QStringList DesignedLines();
};

extern TForm3* Form3;
