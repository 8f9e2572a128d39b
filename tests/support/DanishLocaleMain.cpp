#include "tests/support/GuiTest.h"

#include <cstdlib>

// Starts the way a Danish user's session does, before anything reads the locale.
int main(int argc, char** argv)
{
    setenv("LC_ALL", "da_DK.UTF-8", 1);
    setenv("LANG", "da_DK.UTF-8", 1);
    return RunGuiTests(argc, argv);
}
