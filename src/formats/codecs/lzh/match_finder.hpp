// Finds, for one position of a text after the other, the longest earlier match within a sliding dictionary.
#pragma once

#include <cstdint>
#include <vector>

#include "base/bytes.hpp"

namespace formats::lzh {

struct Match {
    int length = 0;  // below kShortestMatch there is no match
    int distance = 0;
};

// A suffix tree over the dictionary. Each position is a leaf, each inner node stands for a string that several of them
// begin with, and each first byte has a root. The search takes time by the length of the match, never by the number of
// candidates, which matters in song data: most of it is the same few bytes over and over.
class MatchFinder {
public:
    // The dictionary size is a power of two.
    MatchFinder(base::ByteView text, int dictionary_size);

    // Takes in the next position, 0 at the first call, and gives its match.
    Match next();

private:
    using NodeId = int;
    static constexpr NodeId kNone = 0;

    struct Node {
        NodeId parent = kNone;
        NodeId next = kNone;  // in its bucket or in the free list; of a replaced leaf, the leaf that replaced it
        NodeId previous = kNone;
        int level = 0;     // the length of the node's string
        int position = 0;  // where that string occurred, lately enough to be in the dictionary
        int child_count = 0;
        bool percolate = false;  // the ancestors have not yet been told of the position
    };

    NodeId leaf(int position) const { return first_leaf_ + (position & (dictionary_size_ - 1)); }
    NodeId root(std::uint8_t byte) const { return first_root_ + byte; }
    bool is_inner(NodeId node) const { return node < first_leaf_; }
    NodeId bucket(NodeId parent, std::uint8_t byte) const;

    NodeId find_child(NodeId parent, std::uint8_t byte) const;
    void attach(NodeId node, NodeId parent, std::uint8_t byte);
    void detach(NodeId node);
    void replace(NodeId old_node, NodeId new_node);
    void percolate(NodeId node, int position);

    void remove_oldest_position();
    void insert_position();
    NodeId resume_previous_search();
    NodeId descend(NodeId parent);
    void split(NodeId node);

    base::Bytes text_;  // with zeros behind it, so that comparisons need no test for the end
    int text_size_;
    int dictionary_size_;

    // Inner nodes, leaves, roots, and the heads of the buckets in which a child is found by its parent and first byte.
    NodeId first_leaf_;
    NodeId first_root_;
    NodeId first_bucket_;
    std::vector<Node> nodes_;
    NodeId free_list_ = kNone;

    int position_ = -1;
    int match_position_ = 0;
    int match_length_ = 0;
};

}  // namespace formats::lzh
