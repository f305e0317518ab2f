#pragma once

#include <QtGlobal>

// Marks a function of the features' module that the game calls by name
// through cFeatureLoader::function(). Entry points are plain C functions, so
// that their names are the names the game asks for:
//
//   QUINTARA_FEATURE_ENTRY QObject* quintaraStartHistory(cTableInterface& table);
//
// Everything else in the module stays inside it; what the module uses of the
// game (the table, the core, the analysis) comes from the executable.
#define QUINTARA_FEATURE_ENTRY extern "C" Q_DECL_EXPORT
