// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform_check.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

namespace vcl::qt {
namespace {

// Finds the platform names that installed plug-ins declare and tells whether a request can be met
// from them. SearchFolders lists the folders, AvailablePlatforms collects the names from the files
// in them, and MissingPlatform compares a request with that list. The list is an argument, so
// MissingPlatform itself reads no files.
QStringList SearchFolders(const QString& plugin_path) {
  QStringList folders;
  if (!plugin_path.isEmpty()) {
    folders << plugin_path;
  } else {
    folders << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH")
                   .split(QDir::listSeparator(), Qt::SkipEmptyParts);
  }
  for (const QString& folder :
       qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
    folders << folder + QStringLiteral("/platforms");
  }
  folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms");
  // canonicalPath follows the link and drops the file name: for a program at /opt/app/prog this
  // adds /opt/app/platforms.
  folders << QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() +
                 QStringLiteral("/platforms");
  return folders;
}

}  // namespace

QStringList AvailablePlatforms(const QString& plugin_path) {
  QStringList names;
  for (const QString& folder : SearchFolders(plugin_path)) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
      // Reads the plug-in's metadata from the file; nothing is loaded.
      const QPluginLoader plugin(dir.filePath(file));
      const QJsonArray keys =
          plugin.metaData().value(QStringLiteral("MetaData")).toObject().value(u"Keys").toArray();
      for (const auto& key : keys) {
        if (!names.contains(key.toString(), Qt::CaseInsensitive)) names << key.toString();
      }
    }
  }
  names.sort();
  return names;
}

QString MissingPlatform(const QString& requested, const QStringList& available) {
  QString missing;
  for (const QString& entry : requested.split(u';', Qt::SkipEmptyParts)) {
    const QString name = entry.section(u':', 0, 0);
    // One available entry is enough: for "foo;xcb" with only xcb offered the result is empty, and
    // with neither offered it is foo, the first.
    if (available.contains(name, Qt::CaseInsensitive)) return {};
    if (missing.isEmpty()) missing = name;
  }
  return missing;
}

}  // namespace vcl::qt
