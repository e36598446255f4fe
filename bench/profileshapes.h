#pragma once
// Large profile files of the shapes that once made reading or writing slow or costly: lines
// without '=' before the first section or inside one, key lines, and many sections. Each ends
// with section `section` holding Key=value and, for language files, the given texts.

#include <QByteArray>
#include <array>

namespace profileshapes {

enum class Shape { JunkBefore, JunkInside, Keys, Sections100k, Sections1M };

inline constexpr std::array<Shape, 5> kShapes = {Shape::JunkBefore, Shape::JunkInside, Shape::Keys, Shape::Sections100k,
                                                 Shape::Sections1M};

inline const char* name(Shape s)
{
    switch (s) {
    case Shape::JunkBefore:
        return "junk_before";
    case Shape::JunkInside:
        return "junk_inside";
    case Shape::Keys:
        return "keys";
    case Shape::Sections100k:
        return "sections_100k";
    case Shape::Sections1M:
        return "sections_1m";
    }
    return "";
}

// About `bytes` bytes of shape s, then [section] with Key=value and the lines of `texts` (each
// ending in CR LF).
inline QByteArray make(Shape s, qsizetype bytes, const QByteArray& section, const QByteArray& texts = {})
{
    QByteArray d;
    d.reserve(bytes + texts.size() + 1024);
    const QByteArray header = '[' + section + "]\r\n";
    const auto fill = [&](auto line) {
        for (qsizetype i = 0; d.size() < bytes; ++i)
            d += line(i);
    };
    const QByteArray junk = QByteArray(98, 'x') + "\r\n";
    switch (s) {
    case Shape::JunkBefore:
        fill([&](qsizetype) { return junk; });
        d += header;
        break;
    case Shape::JunkInside:
        d += header;
        fill([&](qsizetype) { return junk; });
        break;
    case Shape::Keys:
        d += header;
        fill([](qsizetype i) {
            return "Key" + QByteArray::number(i) + "=value of key " + QByteArray::number(i) + "\r\n";
        });
        break;
    case Shape::Sections100k:
    case Shape::Sections1M: {
        const qsizetype count = s == Shape::Sections100k ? 100'000 : 1'000'000;
        const qsizetype each = bytes / count;
        for (qsizetype i = 0; i < count; ++i) {
            const qsizetype start = d.size();
            d += "[Section" + QByteArray::number(i) + "]\r\n";
            for (int k = 0; d.size() - start < each; ++k)
                d += "Key" + QByteArray::number(k) + '=' +
                     QByteArray(std::max<qsizetype>(1, std::min<qsizetype>(40, each - (d.size() - start) - 8)), 'v') +
                     "\r\n";
        }
        d += header;
        break;
    }
    }
    d += "Key=value\r\n";
    d += texts;
    return d;
}

}  // namespace profileshapes
