// The main of the report engine's tests: a widget application (fonts, the
// preview window) before GoogleTest runs, offscreen also when the tests are
// only listed.

#include "tests/support/test_program.h"

#include <QApplication>

int main(int argc, char **argv)
{
    return kalvo::test::RunTests<QApplication>(argc, argv);
}
