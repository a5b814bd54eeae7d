// SPDX-License-Identifier: MIT
#include "engine/content/XmlPullReader.h"

#include <libxml/xmlreader.h>

#include <iostream>

namespace engine {

struct XmlPullReader::Impl {
    std::string text;
    xmlTextReaderPtr reader = nullptr;
    // The first error the parser reported, kept until Read() turns it into the one line.
    bool hasError = false;
    int errorLine = 0;
    std::string errorMessage;
    bool empty = false;  // nothing but white space: no document at all
};

namespace {

// libxml2's messages end in a line break; the report must stay one line.
std::string OneLine(const char* message) {
    std::string s = message ? message : "";
    for (char& c : s)
        if (c == '\n' || c == '\r') c = ' ';
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Replaces libxml2's own printing: without it every error would go to stderr as several
// lines of its own format, and a warning would look like a failure.
void OnStructuredError(void* data, xmlErrorPtr error) {
    auto* impl = static_cast<XmlPullReader::Impl*>(data);
    if (!error || error->level < XML_ERR_ERROR || impl->hasError) return;
    impl->hasError = true;
    impl->errorLine = error->line;
    // An error inside an entity's text counts its lines from the entity's own start (a
    // loop was said to be at line 1): where the parser stands in the document is meant.
    if (error->code == XML_ERR_ENTITY_LOOP || error->code == XML_ERR_ENTITY_BOUNDARY)
        impl->errorLine = xmlTextReaderGetParserLineNumber(impl->reader);
    impl->errorMessage = OneLine(error->message);
}

std::string Owned(xmlChar* s) {
    if (!s) return {};
    std::string out(reinterpret_cast<const char*>(s));
    xmlFree(s);
    return out;
}

}  // namespace

XmlPullReader::XmlPullReader(std::string_view text, std::string name)
    : impl_(std::make_unique<Impl>()), name_(std::move(name)) {
    impl_->text.assign(text);
    // libxml2 says "Extra content at the end of the document" of a text with no element;
    // the first Read() says it is empty instead.
    impl_->empty = impl_->text.find_first_not_of(" \t\r\n") == std::string::npos;
    if (impl_->empty) return;
    // XML_PARSE_NONET: nothing is ever fetched. Left out on purpose: XML_PARSE_NOENT (entity
    // substitution), XML_PARSE_DTDLOAD and XML_PARSE_DTDATTR (reading or applying a DTD).
    impl_->reader = xmlReaderForMemory(impl_->text.data(), static_cast<int>(impl_->text.size()), name_.c_str(),
                                       "UTF-8", XML_PARSE_NONET);
    if (!impl_->reader) {
        Fail(0, "cannot start the XML reader");
        return;
    }
    // Once set, the structured handler is the only one libxml2 calls for this reader.
    xmlTextReaderSetStructuredErrorHandler(impl_->reader, &OnStructuredError, impl_.get());
}

XmlPullReader::~XmlPullReader() {
    if (impl_ && impl_->reader) xmlFreeTextReader(impl_->reader);
}

void XmlPullReader::Fail(int line, std::string what) {
    if (failed_) return;
    failed_ = true;
    error_ = name_ + ":" + std::to_string(line) + ": not well-formed XML: " + what;
    std::cerr << "splatform: " << error_ << '\n' << std::flush;
}

bool XmlPullReader::Read() {
    if (!failed_ && impl_->empty) Fail(1, "the text is empty: there is no root element");
    if (failed_ || !impl_->reader) return false;
    const int result = xmlTextReaderRead(impl_->reader);
    if (result == 1 && !impl_->hasError) return true;
    if (result == 0 && !impl_->hasError) return false;
    // -1, or an error reported along the way: the text is refused from here on.
    const int line = impl_->hasError ? impl_->errorLine : xmlTextReaderGetParserLineNumber(impl_->reader);
    Fail(line, impl_->hasError ? impl_->errorMessage : "the reader stopped");
    return false;
}

int XmlPullReader::Line() const {
    if (failed_ || !impl_->reader) return 0;
    xmlNodePtr node = xmlTextReaderCurrentNode(impl_->reader);
    return node ? static_cast<int>(xmlGetLineNo(node)) : xmlTextReaderGetParserLineNumber(impl_->reader);
}

int XmlPullReader::NodeType() const {
    return failed_ || !impl_->reader ? 0 : xmlTextReaderNodeType(impl_->reader);
}

std::string XmlPullReader::Name() const {
    if (failed_ || !impl_->reader) return {};
    const xmlChar* name = xmlTextReaderConstName(impl_->reader);
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

bool XmlPullReader::IsEmptyElement() const {
    return !failed_ && impl_->reader && xmlTextReaderIsEmptyElement(impl_->reader) == 1;
}

std::string XmlPullReader::ReadString() {
    if (failed_ || !impl_->reader) return {};
    // NULL for <e/> and <e></e>: both are the empty text.
    return Owned(xmlTextReaderReadString(impl_->reader));
}

}  // namespace engine
