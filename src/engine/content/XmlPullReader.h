// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A forward-only reader over an XML text, one node at a time (libxml2's text reader,
// kept out of sight like Box2D). It reads the way untrusted content should be read: no
// network, no DTD loading, no entity substitution; only the five predefined entities and
// character references are decoded.
//
// A text that is not well-formed is reported once, as one line on standard error
// ("splatform: NAME:LINE: not well-formed XML: what"), and Read() returns false from
// there on; Failed() tells it apart from a normal end.
class XmlPullReader {
public:
    // Node types as the reader numbers them.
    enum class Node { None = 0, Element = 1, Text = 3, CData = 4, EndElement = 15 };

    // `name` stands for the text in the error line (the file it came from). The reader
    // keeps its own copy of `text`.
    XmlPullReader(std::string_view text, std::string name);
    ~XmlPullReader();
    XmlPullReader(const XmlPullReader&) = delete;
    XmlPullReader& operator=(const XmlPullReader&) = delete;

    // Moves to the next node: false at the end of the text or at the first error.
    bool Read();
    bool Failed() const { return failed_; }
    // "NAME:LINE: not well-formed XML: what", empty while nothing went wrong.
    const std::string& Error() const { return error_; }

    // The line of the text the current node starts on.
    int Line() const;
    int NodeType() const;
    bool IsElement() const { return NodeType() == static_cast<int>(Node::Element); }
    std::string Name() const;
    // A start tag written self-closing (<field/>); such an element has no end node.
    bool IsEmptyElement() const;
    // The element's character content, text and CDATA of all its descendants joined,
    // untrimmed; "" for an empty element. The reader stays where it is.
    std::string ReadString();

    // The parser's side of the reader; public only for its error callback.
    struct Impl;

private:
    void Fail(int line, std::string what);
    std::unique_ptr<Impl> impl_;
    std::string name_;
    std::string error_;
    bool failed_ = false;
};

}  // namespace engine
