#include "formats/codecs/lzh/huffman.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "formats/codecs/lzh/stream.hpp"

namespace formats::lzh {
namespace {

using CodesPerLength = std::array<int, kLongestCode + 1>;

// A binary heap with the lightest node on top. Not the library's: how ties fall decides the bytes of a file, and those
// should be the same wherever a song is saved.
class NodeHeap {
public:
    NodeHeap(std::vector<int> nodes, const std::vector<int>& weights) : nodes_(std::move(nodes)), weights_(weights) {
        for (int place = size() / 2; place-- > 0;) sift_down(place);
    }

    int size() const { return static_cast<int>(nodes_.size()); }
    int top() const { return nodes_.front(); }

    void replace_top(int node) {
        nodes_.front() = node;
        sift_down(0);
    }

    int pop() {
        const int lightest = std::exchange(nodes_.front(), nodes_.back());
        nodes_.pop_back();
        sift_down(0);
        return lightest;
    }

private:
    int weight_at(int place) const { return weights_[nodes_[place]]; }

    void sift_down(int place) {
        for (int child; (child = 2 * place + 1) < size(); place = child) {
            if (child + 1 < size() && weight_at(child + 1) < weight_at(child)) ++child;
            if (weight_at(place) <= weight_at(child)) break;
            std::swap(nodes_[place], nodes_[child]);
        }
    }

    std::vector<int> nodes_;
    const std::vector<int>& weights_;
};

// The symbols keep their numbers, and the inner nodes follow them; the last of those is the root.
struct Tree {
    std::vector<int> parents;
    std::vector<int> rarest_first;  // the symbols that occur
};

// Joins the two lightest nodes until one is left. Fewer than two symbols make no tree.
Tree build_tree(std::span<const int> frequencies) {
    const int symbols = static_cast<int>(frequencies.size());
    std::vector<int> used;
    for (int symbol = 0; symbol < symbols; ++symbol) {
        if (frequencies[symbol] > 0) used.push_back(symbol);
    }

    std::vector<int> weights(frequencies.begin(), frequencies.end());
    Tree tree{.parents = std::vector<int>(symbols)};
    for (NodeHeap heap(std::move(used), weights); heap.size() > 1;) {
        const int joint = static_cast<int>(weights.size());
        weights.push_back(0);
        tree.parents.push_back(0);
        for (const int child : {heap.pop(), heap.top()}) {
            if (child < symbols) tree.rarest_first.push_back(child);
            tree.parents[child] = joint;
            weights[joint] += weights[child];
        }
        heap.replace_top(joint);
    }
    return tree;
}

CodesPerLength count_leaves_per_depth(const Tree& tree) {
    std::vector<int> depth(tree.parents.size());
    for (auto node = std::ssize(depth) - 2; node >= 0; --node) depth[node] = depth[tree.parents[node]] + 1;
    CodesPerLength counts{};
    for (const int symbol : tree.rarest_first) ++counts[std::min(depth[symbol], kLongestCode)];
    return counts;
}

// Leaves that were lifted to the greatest depth overfill the code space. One by one they move in beside a shorter
// code.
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
    const Tree tree = build_tree(frequencies);
    CodesPerLength counts = count_leaves_per_depth(tree);
    fit_into_code_space(counts);

    CodeLengths lengths(frequencies.size());
    int length = kLongestCode;
    for (const int symbol : tree.rarest_first) {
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
