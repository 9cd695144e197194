# The library headers most files include, parsed once a target instead of once
# a file: Qt's and GoogleTest's take most of a window or test file's compile.
# A build through a compiler cache is configured with
# -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON, which the cache prefers.
set(DOTSMITH_STD_HEADERS <algorithm> <functional> <map> <memory> <optional> <set> <string>
  <vector>)
set(DOTSMITH_QT_CORE_HEADERS <QByteArray> <QDir> <QFile> <QFileInfo> <QRegularExpression>
  <QString> <QStringList> <QTextStream>)
set(DOTSMITH_QT_WIDGET_HEADERS ${DOTSMITH_QT_CORE_HEADERS} <QApplication> <QKeyEvent> <QLabel>
  <QMouseEvent> <QPaintEvent> <QPainter> <QScrollArea> <QScrollBar> <QTimer> <QWidget>)

# dotsmith_shared_headers(TARGET std|qt-core|qt-widgets|qt-test|gtest|gtest-qt)
function(dotsmith_shared_headers target kind)
  set(headers ${DOTSMITH_STD_HEADERS})
  if(kind STREQUAL "qt-core")
    list(APPEND headers ${DOTSMITH_QT_CORE_HEADERS} <QCommandLineParser>)
  elseif(kind STREQUAL "qt-widgets")
    list(APPEND headers ${DOTSMITH_QT_WIDGET_HEADERS})
  elseif(kind STREQUAL "qt-test")
    list(APPEND headers ${DOTSMITH_QT_WIDGET_HEADERS} <QSignalSpy> <QTemporaryDir> <QTest>)
  elseif(kind STREQUAL "gtest")
    list(APPEND headers <gtest/gtest.h> <ostream> <sstream>)
  elseif(kind STREQUAL "gtest-qt")
    list(APPEND headers <gtest/gtest.h> <ostream> <sstream> ${DOTSMITH_QT_CORE_HEADERS}
      <QImage> <QProcess> <QTemporaryDir>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
