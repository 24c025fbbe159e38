#include "formats/codecs/lzh/match_finder.hpp"

#include <algorithm>
#include <utility>

#include "formats/codecs/lzh/stream.hpp"

namespace formats::lzh {
namespace {

// Two children of one node never share a bucket, so the parent alone tells a child from its bucket mates.
constexpr int kBucketStride = 32;

// From this length on it pays to start from the previous match instead of from the root.
constexpr int kResumeLength = 4;

}  // namespace

MatchFinder::MatchFinder(base::ByteView text, int dictionary_size)
    : text_(text.size() + kLongestMatch + 1),
      text_size_(static_cast<int>(text.size())),
      dictionary_size_(dictionary_size),
      first_leaf_(dictionary_size),
      first_root_(first_leaf_ + dictionary_size),
      first_bucket_(first_root_ + kLiteralCount),
      nodes_(2 * first_bucket_ + kBucketStride * kLiteralCount) {
    std::copy(text.begin(), text.end(), text_.begin());
    for (NodeId node = first_leaf_ - 1; node != kNone; --node) nodes_[node].next = std::exchange(free_list_, node);
    for (NodeId node = first_leaf_; node < first_root_; ++node) nodes_[node].level = kLongestMatch;
    for (NodeId node = first_root_; node < first_bucket_; ++node) nodes_[node].level = 1;
}

Match MatchFinder::next() {
    ++position_;
    remove_oldest_position();
    insert_position();
    return {std::min(match_length_, text_size_ - position_), position_ - match_position_};
}

MatchFinder::NodeId MatchFinder::bucket(NodeId parent, std::uint8_t byte) const {
    return first_bucket_ + parent + kBucketStride * byte;
}

MatchFinder::NodeId MatchFinder::find_child(NodeId parent, std::uint8_t byte) const {
    NodeId node = nodes_[bucket(parent, byte)].next;
    while (node != kNone && nodes_[node].parent != parent) node = nodes_[node].next;
    return node;
}

void MatchFinder::attach(NodeId node, NodeId parent, std::uint8_t byte) {
    const NodeId head = bucket(parent, byte);
    nodes_[node].parent = parent;
    nodes_[node].previous = head;
    nodes_[node].next = std::exchange(nodes_[head].next, node);
    nodes_[nodes_[node].next].previous = node;
    ++nodes_[parent].child_count;
}

void MatchFinder::detach(NodeId node) {
    Node& links = nodes_[node];
    nodes_[links.previous].next = links.next;
    nodes_[links.next].previous = links.previous;
    --nodes_[std::exchange(links.parent, kNone)].child_count;
}

void MatchFinder::replace(NodeId old_node, NodeId new_node) {
    Node& links = nodes_[new_node];
    links.parent = std::exchange(nodes_[old_node].parent, kNone);
    links.previous = nodes_[old_node].previous;
    links.next = nodes_[old_node].next;
    nodes_[links.previous].next = new_node;
    nodes_[links.next].previous = new_node;
}

// A node passes on only every second position that it is told of. That is often enough to keep the positions of all
// its ancestors within the dictionary, and takes two steps on average.
void MatchFinder::percolate(NodeId node, int position) {
    for (; is_inner(node); node = nodes_[node].parent) {
        Node& ancestor = nodes_[node];
        position = ancestor.position = std::max(ancestor.position, position);
        ancestor.percolate = !ancestor.percolate;
        if (ancestor.percolate) break;
    }
}

// The leaf that the new position needs is that of the position which now leaves the dictionary.
void MatchFinder::remove_oldest_position() {
    const NodeId parent = nodes_[leaf(position_)].parent;
    if (parent == kNone) return;
    detach(leaf(position_));
    Node& fork = nodes_[parent];
    if (!is_inner(parent) || fork.child_count > 1) return;

    percolate(fork.parent, fork.position);
    const NodeId only_child = find_child(parent, text_[fork.position + fork.level]);
    detach(only_child);
    replace(parent, only_child);
    fork.next = std::exchange(free_list_, parent);
}

void MatchFinder::insert_position() {
    NodeId node = kNone;
    if (match_length_ >= kResumeLength) {
        node = resume_previous_search();
    } else {
        match_length_ = 1;
        node = descend(root(text_[position_]));
    }
    nodes_[leaf(position_)].position = position_;

    for (; node != kNone; node = descend(node)) {
        Node& candidate = nodes_[node];
        match_position_ = candidate.position;
        for (; match_length_ < candidate.level; ++match_length_) {
            if (text_[position_ + match_length_] != text_[match_position_ + match_length_]) return split(node);
        }
        if (match_length_ == kLongestMatch) {
            replace(node, leaf(position_));
            candidate.next = leaf(position_);
            return;
        }
        candidate.position = position_;
        candidate.percolate = false;
    }
}

// The previous match, less its first byte, is a match here. Gives the node at or below the end of that string.
MatchFinder::NodeId MatchFinder::resume_previous_search() {
    --match_length_;
    NodeId node = leaf(match_position_ + 1);
    while (nodes_[node].parent == kNone) node = nodes_[node].next;
    while (nodes_[nodes_[node].parent].level >= match_length_) node = nodes_[node].parent;
    percolate(nodes_[node].parent, position_);
    return node;
}

// Gives the child with which the match goes on. Where there is none, the new leaf takes that place.
MatchFinder::NodeId MatchFinder::descend(NodeId parent) {
    const std::uint8_t byte = text_[position_ + match_length_];
    const NodeId child = find_child(parent, byte);
    if (child == kNone) {
        attach(leaf(position_), parent, byte);
    } else {
        ++match_length_;
    }
    return child;
}

// The match ends on the way to `node`: a new fork stands there, over that node and the new leaf.
void MatchFinder::split(NodeId node) {
    const NodeId fork = std::exchange(free_list_, nodes_[free_list_].next);
    nodes_[fork] = {.level = match_length_, .position = position_};
    replace(node, fork);
    attach(node, fork, text_[match_position_ + match_length_]);
    attach(leaf(position_), fork, text_[position_ + match_length_]);
}

}  // namespace formats::lzh
