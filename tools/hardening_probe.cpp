// Never run: built with the project's own flags so that CI can see in its
// symbols that those flags fortify. A copy of unknown length into a buffer of
// known size calls __memcpy_chk when _FORTIFY_SOURCE is on, and memcpy when
// it is not. (primepi itself makes no such call, so its symbols cannot show
// it.)
#include <cstring>

int main(int argc, char** argv)
{
    char buffer[16];
    std::memcpy(buffer, argv[0], static_cast<std::size_t>(argc));
    return buffer[0];
}
