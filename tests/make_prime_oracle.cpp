// Sieves the whole 32-bit range once and writes the counts that the tests'
// sieve starts from. Usage: make_prime_oracle FILE (the build runs it, as
// tests/CMakeLists.txt says).
#include <iostream>

#include "prime_sieve.hpp"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: make_prime_oracle FILE\n";
        return 2;
    }
    const std::string error = sieve::write_oracle_file(argv[1]);
    if (!error.empty()) {
        std::cerr << "make_prime_oracle: " << error << '\n';
        return 1;
    }
    return 0;
}
