/*
 * Makes new fuzz inputs by chaining random edits on a copy of an existing one. mutate() draws the
 * number of edits, editOnce() applies one of eleven kinds, and the length limit comes last. One
 * generator drives every choice and moves on with each draw, so repeating a run takes the same
 * seed and also the same calls, inputs and corpus in the same order.
 */
#include "Mutator.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <limits>

namespace tavlin::fuzz
{
namespace
{
// Values that sit on the edges of byte, integer and float ranges.
const uint8_t interestingBytes[] = { 0x00, 0x01, 0x7f, 0x80, 0x81, 0xff, 0xfe, 0x40, 0x3f, 0xc0 };

// Gives four bytes in the machine's own byte order, an integer or a float with equal chance.
// memcpy carries the bit pattern over unchanged, which matters for NaN, -0.0f and the subnormal
// 1.0e-40f.
Bytes interestingNumber (std::mt19937_64& rng)
{
    const uint32_t ints[] = { 0u, 1u, 0xffffffffu, 0x7fffffffu, 0x80000000u, 16u, 128u, 224u, 65536u };
    const float floats[] = { 0.0f, -0.0f, 1.0f, -1.0f, 1.0e30f, -1.0e30f, 1.0e-40f, 20000.0f, 0.5f,
                             std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max() };
    Bytes out (4);

    if (rng() % 2 == 0)
        std::memcpy (out.data(), &ints[rng() % std::size (ints)], 4);
    else
        std::memcpy (out.data(), &floats[rng() % std::size (floats)], 4);

    return out;
}
} // namespace

Mutator::Mutator (uint64_t seed, std::vector<std::string> formatTokens, size_t maximumSize)
    : rng (seed), tokens (std::move (formatTokens)), maxSize (maximumSize)
{
}

void Mutator::insert (Bytes& data, size_t at, const Bytes& what)
{
    data.insert (data.begin() + (std::ptrdiff_t) std::min (at, data.size()), what.begin(), what.end());
}

void Mutator::editOnce (Bytes& data, const std::vector<Bytes>& corpus)
{
    // The + 1 lets at be the end of the data, so insertions can also append. It is drawn even for
    // edits that ignore it, and moving the draw would change the inputs a seed produces.
    const auto at = below (data.size() + 1);

    switch (rng() % 11)
    {
        case 0:   // flip a bit
            if (! data.empty())
                data[below (data.size())] ^= (uint8_t) (1u << (rng() % 8));
            break;

        case 1:   // any byte
            if (! data.empty())
                data[below (data.size())] = (uint8_t) rng();
            break;

        case 2:   // an edge byte
            if (! data.empty())
                data[below (data.size())] = interestingBytes[rng() % std::size (interestingBytes)];
            break;

        case 3:   // an edge number, in place
        {
            const auto number = interestingNumber (rng);

            // With 10 bytes, below (7) starts the number at 6 at the latest, so it ends with the
            // data. Under four bytes nothing fits and the data stays as it is.
            if (data.size() >= number.size())
                std::copy (number.begin(), number.end(), data.begin() + (std::ptrdiff_t) below (data.size() - 3));

            break;
        }

        case 4:   // random bytes inserted
        {
            Bytes bytes (1 + below (8));

            for (auto& b : bytes)
                b = (uint8_t) rng();

            insert (data, at, bytes);
            break;
        }

        case 5:   // a range deleted
            if (! data.empty())
            {
                const auto from = below (data.size());
                // At least one byte and never past the end: with 100 bytes and from at 90, count
                // is 1 to 10.
                const auto count = 1 + below (std::min<size_t> (data.size() - from, 64));
                data.erase (data.begin() + (std::ptrdiff_t) from, data.begin() + (std::ptrdiff_t) (from + count));
            }
            break;

        case 6:   // a range copied elsewhere
            if (! data.empty())
            {
                const auto from = below (data.size());
                const auto count = 1 + below (std::min<size_t> (data.size() - from, 64));
                // The range is copied out first, because a vector must not be given its own
                // elements as the range to insert.
                insert (data, at, Bytes (data.begin() + (std::ptrdiff_t) from, data.begin() + (std::ptrdiff_t) (from + count)));
            }
            break;

        case 7:   // a short range repeated many times (deep nesting, long names, bursts)
            if (! data.empty())
            {
                const auto from = below (data.size());
                const Bytes chunk (data.begin() + (std::ptrdiff_t) from,
                                   data.begin() + (std::ptrdiff_t) (from + 1 + below (std::min<size_t> (data.size() - from, 8))));
                Bytes repeated;

                // Makes 2 to 201 copies of 1 to 8 bytes, so one edit adds at most 1608 bytes.
                for (auto n = 2 + below (200); n > 0; --n)
                    repeated.insert (repeated.end(), chunk.begin(), chunk.end());

                insert (data, at, repeated);
            }
            break;

        case 8:   // a token of the format
            if (! tokens.empty())
            {
                const auto& token = tokens[below (tokens.size())];
                insert (data, at, Bytes (token.begin(), token.end()));
            }
            break;

        case 9:   // spliced with another input
            if (! corpus.empty())
            {
                const auto& other = corpus[below (corpus.size())];
                // For an empty other input this is 0 and nothing is appended, which leaves the
                // data merely cut at at.
                const auto from = below (other.size());
                data.resize (at);
                data.insert (data.end(), other.begin() + (std::ptrdiff_t) from, other.end());
            }
            break;

        default:  // cut short
            // at is never above the current size, so this cannot grow the data; when the two are
            // equal nothing changes.
            data.resize (at);
            break;
    }
}

Bytes Mutator::mutate (const Bytes& input, const std::vector<Bytes>& corpus)
{
    auto data = input;

    for (auto edits = 1 + below (6); edits > 0; --edits)
        editOnce (data, corpus);

    // Cut only after the last edit, so the data may pass the limit in between, and a later
    // deletion or cut can bring it back under.
    if (data.size() > maxSize)
        data.resize (maxSize);

    return data;
}

} // namespace tavlin::fuzz
