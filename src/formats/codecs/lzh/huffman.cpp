#include "formats/codecs/lzh/huffman.hpp"

#include <algorithm>
#include <array>

#include "formats/codecs/lzh/stream.hpp"

namespace formats::lzh {
namespace {

using CodesPerLength = std::array<int, kLongestCode + 1>;

// Joins the two rarest of the symbols and the subtrees made so far, until one tree is left. Subtrees come into being
// in rising order of weight, so the rarest is always at the head of one of two queues.
CodesPerLength count_leaves_per_depth(std::vector<int> weights) {
    const int leaves = static_cast<int>(weights.size());
    const int root = 2 * leaves - 2;
    std::vector<int> parent(root + 1);
    weights.resize(root + 1);
    int next_leaf = 0;
    int next_subtree = leaves;
    for (int node = leaves; node <= root; ++node) {
        for (int child = 0; child < 2; ++child) {
            const bool leaf =
                next_leaf < leaves && (next_subtree == node || weights[next_leaf] <= weights[next_subtree]);
            const int rarest = leaf ? next_leaf++ : next_subtree++;
            parent[rarest] = node;
            weights[node] += weights[rarest];
        }
    }

    std::vector<int> depth(root + 1);
    for (int node = root - 1; node >= 0; --node) depth[node] = depth[parent[node]] + 1;
    CodesPerLength counts{};
    for (int leaf = 0; leaf < leaves; ++leaf) ++counts[std::min(depth[leaf], kLongestCode)];
    return counts;
}

// Leaves that were lifted to the greatest depth overfill the code space. One by one they move in beside a shorter code.
void fit_into_code_space(CodesPerLength& counts) {
    int excess = -(1 << kLongestCode);
    for (int length = 1; length <= kLongestCode; ++length) excess += counts[length] << (kLongestCode - length);
    for (; excess > 0; --excess) {
        int length = kLongestCode - 1;
        while (counts[length] == 0) --length;
        --counts[kLongestCode];
        --counts[length];
        counts[length + 1] += 2;
    }
}

}  // namespace

CodeLengths code_lengths_for(std::span<const int> frequencies) {
    CodeLengths lengths(frequencies.size());
    std::vector<int> rarest_first;
    for (int symbol = 0; symbol < std::ssize(frequencies); ++symbol) {
        if (frequencies[symbol] > 0) rarest_first.push_back(symbol);
    }
    if (rarest_first.size() < 2) return lengths;
    std::stable_sort(rarest_first.begin(), rarest_first.end(),
                     [&](int a, int b) { return frequencies[a] < frequencies[b]; });

    std::vector<int> weights;
    for (const int symbol : rarest_first) weights.push_back(frequencies[symbol]);
    CodesPerLength counts = count_leaves_per_depth(std::move(weights));
    fit_into_code_space(counts);

    int length = kLongestCode;
    for (const int symbol : rarest_first) {
        while (counts[length] == 0) --length;
        --counts[length];
        lengths[symbol] = static_cast<std::uint8_t>(length);
    }
    return lengths;
}

std::vector<int> canonical_codes(const CodeLengths& lengths) {
    CodesPerLength counts{};
    for (const int length : lengths) ++counts[length];
    CodesPerLength next_code{};
    for (int length = 1; length < kLongestCode; ++length) {
        next_code[length + 1] = (next_code[length] + counts[length]) * 2;
    }

    std::vector<int> codes;
    codes.reserve(lengths.size());
    for (const int length : lengths) codes.push_back(length > 0 ? next_code[length]++ : 0);
    return codes;
}

}  // namespace formats::lzh
