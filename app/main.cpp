// The client on the simulated host. For now it only proves that the layers link.
#include <cstdio>

int main()
{
    std::puts("TrelMoor client: no layers to run yet");
    return 0;
}
