// The main of the server window's tests: a widget application, offscreen.

#include "tests/support/test_program.h"

#include <QApplication>

int main(int argc, char **argv)
{
    return kalvo::test::RunTests<QApplication>(argc, argv);
}
