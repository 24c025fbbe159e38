#include <array>
#include <utility>

#include "base/bytes.hpp"
#include "formats/codecs/decoders.hpp"

namespace formats {
namespace {

constexpr int kEndSymbol = 256;
constexpr int kFirstCopySymbol = 257;
constexpr int kShortestCopy = 3;
constexpr int kLengthsPerRange = 253;
constexpr int kHistorySize = 21644;

// A copy symbol gives the length and one of these ranges; the place within the range follows in plain bits.
struct DistanceRange {
    int bits;
    int base;
};
constexpr std::array<DistanceRange, 6> kRanges = {{{4, 0}, {6, 16}, {8, 80}, {10, 336}, {12, 1360}, {14, 5456}}};

constexpr int kSymbolCount = kFirstCopySymbol + kLengthsPerRange * kRanges.size();
static_assert(kSymbolCount == 1775);

// Reads 16-bit words from the top bit down.
class WordBitReader {
public:
    explicit WordBitReader(base::ByteView source) : in_(source) {}

    bool ok() const { return in_.ok(); }

    int bit() {
        if (count_ == 0) {
            word_ = in_.u16();
            count_ = 16;
        }
        return (word_ >> --count_) & 1;
    }

    // Numbers, though, come lowest bit first.
    int number(int width) {
        int value = 0;
        for (int i = 0; i < width; ++i) value |= bit() << i;
        return value;
    }

private:
    base::ByteReader in_;
    int word_ = 0;
    int count_ = 0;
};

// The code tree. It starts balanced, and every symbol read moves toward the root as far as it has earned.
class AdaptiveTree {
public:
    AdaptiveTree() {
        for (int n = kRoot; n < kNodeCount; ++n) nodes_[n] = {.parent = n / 2, .children = {2 * n, 2 * n + 1}};
    }

    int read_symbol(WordBitReader& in) {
        int node = kRoot;
        while (node < kFirstLeaf) node = nodes_[node].children[in.bit()];
        count(node);
        return node - kFirstLeaf;
    }

private:
    static constexpr int kRoot = 1;
    static constexpr int kFirstLeaf = kSymbolCount;
    static constexpr int kNodeCount = kFirstLeaf + kSymbolCount;
    static constexpr int kHalvingFrequency = 2000;

    struct Node {
        int parent = 0;
        std::array<int, 2> children{};
        int frequency = 1;
    };

    int parent(int node) const { return nodes_[node].parent; }
    int side(int node) const { return nodes_[parent(node)].children[1] == node; }
    int sibling(int node) const { return nodes_[parent(node)].children[1 - side(node)]; }

    void count(int leaf) {
        ++nodes_[leaf].frequency;
        if (parent(leaf) == kRoot) return;
        refresh_frequencies_above(leaf);
        for (int node = leaf; parent(node) != kRoot;) {
            const int above = parent(node);
            const int uncle = sibling(above);
            if (nodes_[node].frequency > nodes_[uncle].frequency) {
                exchange(node, uncle);
                refresh_frequencies_above(uncle);
            }
            node = above;
        }
    }

    void exchange(int a, int b) {
        std::swap(nodes_[parent(a)].children[side(a)], nodes_[parent(b)].children[side(b)]);
        std::swap(nodes_[a].parent, nodes_[b].parent);
    }

    void refresh_frequencies_above(int node) {
        for (; node != kRoot; node = parent(node)) {
            nodes_[parent(node)].frequency = nodes_[node].frequency + nodes_[sibling(node)].frequency;
        }
        // Only an exact hit halves. The encoder did the same, and the two trees must stay alike.
        if (nodes_[kRoot].frequency == kHalvingFrequency) {
            for (Node& each : nodes_) each.frequency /= 2;
        }
    }

    std::array<Node, kNodeCount> nodes_;
};

}  // namespace

UnpackedSize sixpack_decompress(base::ByteView source, base::ByteSpan dest) {
    WordBitReader in(source);
    OutputWindow out(dest);
    AdaptiveTree tree;
    while (out.ok()) {
        const int symbol = tree.read_symbol(in);
        if (!in.ok()) break;
        if (symbol == kEndSymbol) return out.result();
        if (symbol < kEndSymbol) {
            out.put(static_cast<std::uint8_t>(symbol));
            continue;
        }
        const DistanceRange range = kRanges[(symbol - kFirstCopySymbol) / kLengthsPerRange];
        const int length = (symbol - kFirstCopySymbol) % kLengthsPerRange + kShortestCopy;
        const int distance = range.base + in.number(range.bits) + length;
        // The history is a ring, and the farthest range reaches a little more than once around it.
        out.copy(distance > kHistorySize ? distance - kHistorySize : distance, length);
    }
    return std::nullopt;
}

}  // namespace formats
