#pragma once

#include <QString>

#include <filesystem>

// File names between Qt and the core: wide on Windows, UTF-8 elsewhere, as each
// system spells them. An empty text is an empty path and back.
inline std::filesystem::path PathOf(const QString& text) {
#ifdef Q_OS_WIN
    return std::filesystem::path(text.toStdWString());
#else
    return std::filesystem::path(text.toStdString());
#endif
}

inline QString TextOf(const std::filesystem::path& path) {
#ifdef Q_OS_WIN
    return QString::fromStdWString(path.wstring());
#else
    return QString::fromStdString(path.string());
#endif
}
