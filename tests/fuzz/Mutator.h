#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace tavlin::fuzz
{

using Bytes = std::vector<uint8_t>;

/** A seeded, coverage-blind mutator: takes an input from the corpus and changes it by a
    few random edits (bit flips, byte and number replacements, insertions, deletions,
    repeated chunks, tokens of the input's format, splices with other inputs). The same
    seed gives the same sequence of inputs. */
class Mutator
{
public:
    Mutator (uint64_t seed, std::vector<std::string> tokens, size_t maxSize);

    Bytes mutate (const Bytes& input, const std::vector<Bytes>& corpus);

    std::mt19937_64& random() noexcept { return rng; }

private:
    size_t below (size_t n) noexcept { return n == 0 ? 0 : (size_t) (rng() % n); }
    void editOnce (Bytes& data, const std::vector<Bytes>& corpus);
    void insert (Bytes& data, size_t at, const Bytes& what);

    std::mt19937_64 rng;
    std::vector<std::string> tokens;
    size_t maxSize;
};

} // namespace tavlin::fuzz
