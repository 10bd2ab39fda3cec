#include "prime_sieve.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

namespace sieve {
namespace {

// The counts are kept at every multiple of 2^16; the whole range is sieved in
// blocks of 2^20 for them, where finding each sieving prime's first multiple
// costs little against the block.
constexpr std::uint64_t chunk_size = std::uint64_t{1} << 16;
constexpr std::uint64_t chunk_count = (std::uint64_t{1} << 32) / chunk_size;
constexpr std::uint64_t block_size = std::uint64_t{1} << 20;

// The oracle file: this tag, then pi(k * 2^16 - 1) for k = 0 ... 65536, each
// as four bytes, least significant first.
constexpr char file_tag[8] = {'p', 'i', '/', '2', '^', '1', '6', '\n'};
constexpr std::size_t file_size = sizeof file_tag + 4 * (chunk_count + 1);

std::vector<std::uint64_t> small_odd_primes()
{
    std::vector<std::uint64_t> primes;
    std::vector<char> crossed(1 << 16, 0);
    for (std::uint64_t p = 3; p < crossed.size(); p += 2) {
        if (crossed[p] == 0) {
            primes.push_back(p);
            for (std::uint64_t q = p * p; q < crossed.size(); q += p) {
                crossed[q] = 1;
            }
        }
    }
    return primes;
}

// odd[i] tells whether begin + 2i + 1 is prime, for the odd numbers in
// [begin, end); begin is even.
std::vector<char> sieve_odd_numbers(std::uint64_t begin, std::uint64_t end)
{
    static const std::vector<std::uint64_t> odd_primes = small_odd_primes();
    std::vector<char> odd((end - begin) / 2, 1);
    for (const std::uint64_t p : odd_primes) {
        if (p * p >= end) {
            break;
        }
        std::uint64_t multiple = std::max(p * p, (begin + p - 1) / p * p);
        if (multiple % 2 == 0) {
            multiple += p;
        }
        for (; multiple < end; multiple += 2 * p) {
            odd[(multiple - begin) / 2] = 0;
        }
    }
    if (begin == 0) {
        odd[0] = 0; // 1
    }
    return odd;
}

// primes_below[k] = pi(k * 2^16 - 1), for k = 0 ... 65536, by a sieve of the
// whole range.
std::vector<std::uint32_t> sieve_primes_below_chunks()
{
    std::vector<std::uint32_t> primes_below{0};
    std::uint32_t count = 1; // 2, which the odd numbers leave out
    for (std::uint64_t begin = 0; begin < chunk_count * chunk_size; begin += block_size) {
        const std::vector<char> odd = sieve_odd_numbers(begin, begin + block_size);
        for (auto chunk = odd.begin(); chunk != odd.end(); chunk += chunk_size / 2) {
            count += static_cast<std::uint32_t>(std::count(chunk, chunk + chunk_size / 2, 1));
            primes_below.push_back(count);
        }
    }
    return primes_below;
}

// The counts read from the oracle file, or sieved here where there is none.
// A file that is there but damaged ends the process: it would make every
// count wrong.
std::vector<std::uint32_t> load_primes_below_chunks()
{
    std::ifstream in(PRIME_ORACLE_FILE, std::ios::binary);
    if (!in) {
        return sieve_primes_below_chunks();
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (bytes.size() != file_size || !std::equal(std::begin(file_tag), std::end(file_tag), bytes.begin())) {
        std::cerr << PRIME_ORACLE_FILE << " is not an oracle file: build again, or delete it\n";
        std::abort();
    }
    std::vector<std::uint32_t> primes_below;
    for (std::size_t at = sizeof file_tag; at < file_size; at += 4) {
        std::uint32_t count = 0;
        for (std::size_t byte = 4; byte-- > 0;) {
            count = count << 8 | static_cast<unsigned char>(bytes[at + byte]);
        }
        primes_below.push_back(count);
    }
    return primes_below;
}

std::uint32_t primes_below_chunk(std::uint64_t k)
{
    static const std::vector<std::uint32_t> primes_below = load_primes_below_chunks();
    return primes_below[k];
}

} // namespace

std::vector<bool> primality(std::uint64_t first, std::uint64_t last)
{
    const std::uint64_t begin = first / 2 * 2;
    const std::uint64_t end = (last + 2) / 2 * 2;
    const std::vector<char> odd = sieve_odd_numbers(begin, end);
    std::vector<bool> prime;
    for (std::uint64_t n = first; n <= last; ++n) {
        prime.push_back(n == 2 || (n % 2 == 1 && odd[(n - begin) / 2] == 1));
    }
    return prime;
}

std::vector<std::uint32_t> primes_between(std::uint64_t first, std::uint64_t last)
{
    const std::uint64_t begin = first / 2 * 2;
    const std::vector<char> odd = sieve_odd_numbers(begin, (last + 2) / 2 * 2);
    std::vector<std::uint32_t> primes;
    if (first <= 2 && last >= 2) {
        primes.push_back(2);
    }
    for (std::size_t i = 0; i < odd.size(); ++i) {
        const std::uint64_t n = begin + 2 * i + 1;
        if (odd[i] == 1 && n >= first && n <= last) {
            primes.push_back(static_cast<std::uint32_t>(n));
        }
    }
    return primes;
}

std::vector<std::uint32_t> prime_counts(std::uint64_t first, std::uint64_t last)
{
    const std::uint64_t chunk = first / chunk_size;
    std::uint32_t count = primes_below_chunk(chunk);
    const std::vector<bool> prime = primality(chunk * chunk_size, last);
    std::vector<std::uint32_t> counts;
    for (std::uint64_t n = chunk * chunk_size; n <= last; ++n) {
        count += prime[n - chunk * chunk_size] ? 1 : 0;
        if (n >= first) {
            counts.push_back(count);
        }
    }
    return counts;
}

std::uint32_t prime_count(std::uint64_t n)
{
    return prime_counts(n, n).front();
}

std::string write_oracle_file(const std::string& path)
{
    const std::vector<std::uint32_t> primes_below = sieve_primes_below_chunks();
    std::string bytes(std::begin(file_tag), std::end(file_tag));
    for (const std::uint32_t count : primes_below) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes.push_back(static_cast<char>(count >> shift & 0xFF));
        }
    }
    const std::string partial = path + ".partial";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        return "cannot write " + partial;
    }
    std::remove(path.c_str()); // rename does not replace a file everywhere
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        return "cannot rename " + partial + " to " + path;
    }
    return "";
}

} // namespace sieve
