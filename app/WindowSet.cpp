/*
 * Creates the four windows into the globals Form1 to Form4 before restoring remembered choices
 * into them, and later deletes them in reverse order, setting each pointer back to null.
 */
#include "app/WindowSet.h"

#include "ui/credit/Unit4.h"
#include "ui/entry/Unit2.h"
#include "ui/info/Unit3.h"
#include "ui/main/RememberedChoices.h"
#include "ui/main/Unit1.h"

void CreateWindowSet()
{
    Form1 = new TForm1;
    Form2 = new TForm2;
    Form3 = new TForm3;
    Form4 = new TForm4;
    RememberedChoices::Apply(RememberedChoices::Open());
}

void DestroyWindowSet()
{
    delete Form4;
    delete Form3;
    delete Form2;
    delete Form1;
    Form4 = nullptr;
    Form3 = nullptr;
    Form2 = nullptr;
    Form1 = nullptr;
}
