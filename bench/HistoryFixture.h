#pragma once

#include <QString>

// A history of `hands` generated hands (eight games, random deals, holds,
// results and hold values, an event every few thousand hands), written once
// to path and reused while its size matches. Returns false on failure.
bool makeGeneratedHistory(const QString& path, int hands);
