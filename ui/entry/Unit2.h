#pragma once

#include "platform/Form.h"

class TButton;
class TEdit;
class TLabel;
class TPanel;

// The entry dialog: one data set at a time, tested, numbered and appended to the table.
class TForm2 : public TForm {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    TPanel* Panel1;
    TPanel* Panel2;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TButton* Button1;
    TButton* Button2;
    TEdit* Edit1;
    TEdit* Edit2;
    TEdit* Edit3;
    TButton* Button3;

    void Button2Click(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void FormActivate(QObject* Sender);
};

extern TForm2* Form2;
