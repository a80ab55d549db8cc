// The setup launcher. Its window comes with the exchange and setup work; until
// then it says so and fails, so that no script takes it for a finished setup.

#include <cstdio>

int main()
{
    std::fputs("Pinstall: the setup launcher is not built yet.\n", stderr);
    return 1;
}
