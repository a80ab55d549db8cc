// The main of the setup launcher's tests: a widget application, offscreen
// also when the tests are only listed.

#include "tests/support/test_program.h"

#include <QApplication>

int main(int argc, char **argv)
{
    return kalvo::test::RunTests<QApplication>(argc, argv);
}
