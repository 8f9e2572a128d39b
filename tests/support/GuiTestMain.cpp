#include "tests/support/GuiTest.h"

// The ordinary GUI test program: the user's environment as it is.
int main(int argc, char** argv)
{
    return RunGuiTests(argc, argv);
}
