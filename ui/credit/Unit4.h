#pragma once

#include "platform/Form.h"

class TLabel;

// The credit window shown while the program ends; it offers no way to close it.
class TForm4 : public TForm {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);

    TLabel* Label1;

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TForm4* Form4;
