#pragma once
// Helpers for reading back documents of the PDF writer in tests.

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace pdftest {

// Every line of `bytes` split at CR LF (the unit the writer writes).
inline std::vector<std::string> writes(const std::string& bytes)
{
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string::npos) {
            out.push_back(bytes.substr(at));
            break;
        }
        out.push_back(bytes.substr(at, end - at));
        at = end + 2;
    }
    return out;
}

// Checks the cross-reference table: startxref points at it, every entry has 20 bytes and points at
// the first digit of its object's "n 0 obj" line. Returns the offsets by object number (index 0 unused).
inline std::vector<std::size_t> checkXref(const std::string& doc)
{
    std::vector<std::size_t> offsets;
    const std::size_t sx = doc.rfind("startxref\r");
    EXPECT_NE(sx, std::string::npos);
    if (sx == std::string::npos)
        return offsets;
    const std::size_t xref = std::stoul(doc.substr(sx + 10));
    EXPECT_EQ(doc.compare(xref, 6, "xref\r\n"), 0);
    std::size_t at = xref + 6;
    const std::size_t eol = doc.find("\r\n", at);
    const std::string head = doc.substr(at, eol - at);
    EXPECT_EQ(head.substr(0, 2), "0 ");
    const int count = std::stoi(head.substr(2));
    at = eol + 2;
    EXPECT_EQ(doc.substr(at, 20), std::string("0000000000 65535 f\r\n"));
    offsets.assign(std::size_t(count), 0);
    for (int n = 1; n < count; ++n) {
        const std::string entry = doc.substr(at + std::size_t(n) * 20, 20);
        EXPECT_EQ(entry.substr(10), " 00000 n\r\n") << "entry " << n;
        const std::size_t off = std::stoul(entry.substr(0, 10));
        const std::string header = std::to_string(n) + " 0 obj\r\n";
        EXPECT_EQ(doc.compare(off, header.size(), header), 0) << "object " << n;
        EXPECT_TRUE(off == 0 || doc.compare(off - 2, 2, "\r\n") == 0) << "object " << n;
        offsets[std::size_t(n)] = off;
    }
    EXPECT_EQ(doc.compare(at + std::size_t(count) * 20, 8, "trailer\r"), 0);
    EXPECT_NE(doc.find("/Size " + std::to_string(count) + "\r"), std::string::npos);
    return offsets;
}

// The text of object n, between its "n 0 obj" line and its "endobj" line.
inline std::string objectBody(const std::string& doc, int n)
{
    const std::string header = std::to_string(n) + " 0 obj\r\n";
    std::size_t at = doc.find("\r\n" + header);
    if (at == std::string::npos)
        return {};
    at += 2 + header.size();
    const std::size_t end = doc.find("endobj\r\n", at);
    return doc.substr(at, end - at);
}

// Checks that every "stream" of the document has the /Length that its indirect length object or
// its direct /Length gives; returns the number of streams seen.
inline int checkStreamLengths(const std::string& doc)
{
    int streams = 0;
    std::size_t at = 0;
    while ((at = doc.find("stream\r\n", at)) != std::string::npos) {
        if (at >= 3 && doc.compare(at - 3, 3, "end") == 0) {
            at += 8;
            continue;
        }
        const std::size_t dataStart = at + 8;
        const std::size_t dictStart = doc.rfind("<<", at);
        const std::string dict = doc.substr(dictStart, at - dictStart);
        const std::size_t lp = dict.rfind("/Length ");
        EXPECT_NE(lp, std::string::npos);
        std::string value = dict.substr(lp + 8);
        long length = 0;
        const std::size_t sp = value.find(' ');
        if (value.find(" 0 R") != std::string::npos) {
            const int obj = std::stoi(value.substr(0, sp));
            length = std::stol(objectBody(doc, obj));
        } else {
            length = std::stol(value.substr(0, sp));
        }
        const std::size_t end = doc.find("endstream\r\n", dataStart);
        // Page and form streams end their data with CR LF, image streams with a lone CR that is not counted.
        const long between = long(end - dataStart);
        EXPECT_TRUE(between == length || between == length + 1) << "stream at " << at;
        if (between == length + 1) {
            EXPECT_EQ(doc[end - 1], '\r');
        }
        ++streams;
        at = end + 9;
    }
    return streams;
}

}  // namespace pdftest
