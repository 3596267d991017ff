#!/usr/bin/env bash
# Fails when a source file includes a header of a layer above its own, when Qt Widgets is included
# outside the widget layers, or when a member of the page model (TVek4SimpleBuffer) is defined outside
# engine/ and playback/: everything above the engine, the edit planners first, works through the model's
# public queries as free functions. Prints each offence as file:line.
#
#   scripts/check-layers.sh [ROOT]      (ROOT defaults to the top of this tree)
#
# The layers, lowest first. A folder may include its own headers and those of the folders it lists:
#   platform        (nothing of ours: the stand-ins for the operating system's interfaces)
#   foundation      platform
#   foundation/ui   foundation, platform                     (widget helpers)
#   scoretext       foundation, platform
#   symbols         + scoretext
#   engine          + symbols
#   dialogs/info    + engine                                 (the dialogs' records, no widgets)
#   editing         + dialogs/info
#   playback        + dialogs/info
#   dialogs         + editing, playback, foundation/ui
#   app             everything
# tools/, bench/ and tests/ may include anything. A header is found by its file name in these folders.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

declare -A allowed=(
  [platform]="platform"
  [foundation]="foundation platform"
  [foundation/ui]="foundation/ui foundation platform"
  [scoretext]="scoretext foundation platform"
  [symbols]="symbols scoretext foundation platform"
  [engine]="engine symbols scoretext foundation platform"
  [dialogs/info]="dialogs/info engine symbols scoretext foundation platform"
  [editing]="editing dialogs/info engine symbols scoretext foundation platform"
  [playback]="playback dialogs/info engine symbols scoretext foundation platform"
  [dialogs]="dialogs dialogs/info editing playback engine symbols scoretext foundation/ui foundation platform"
  [app]="app dialogs dialogs/info editing playback engine symbols scoretext foundation/ui foundation platform"
)
widget_layers=" app dialogs foundation/ui "
layers=(platform foundation foundation/ui scoretext symbols engine dialogs/info editing playback dialogs app)

# Which layer owns each header file name.
declare -A owner=()
for layer in "${layers[@]}"; do
  [ -d "$layer" ] || continue
  for h in "$layer"/*.h; do
    [ -f "$h" ] || continue
    owner[${h##*/}]=$layer
  done
done

# The Qt Widgets headers, by name: from the installed module when it is there, else the common ones.
widgets_dir=""
for d in /usr/include/x86_64-linux-gnu/qt6/QtWidgets /usr/include/qt6/QtWidgets /usr/include/*/qt6/QtWidgets; do
  if [ -d "$d" ]; then widgets_dir=$d; break; fi
done
declare -A widget_header=([QtWidgets]=1)
if [ -n "$widgets_dir" ]; then
  for f in "$widgets_dir"/*; do widget_header[${f##*/}]=1; done
  # A few lower-case forwarding headers stand in the Widgets folder for classes of Qt Gui.
  for f in "${widgets_dir%/*}"/QtGui/* "${widgets_dir%/*}"/QtCore/*; do unset "widget_header[${f##*/}]"; done
else
  for n in QApplication QWidget QMainWindow QDialog QMessageBox QPlainTextEdit QTextEdit QMenu QMenuBar \
    QToolBar QStatusBar QLabel QPushButton QLineEdit QComboBox QCheckBox QSpinBox QFileDialog QTabWidget \
    QScrollBar QScrollArea QSplashScreen QAbstractScrollArea QLayout QBoxLayout QGridLayout QAction; do
    widget_header[$n]=1
  done
fi

status=0
for layer in "${layers[@]}"; do
  [ -d "$layer" ] || continue
  for f in "$layer"/*.h "$layer"/*.cpp; do
    [ -f "$f" ] || continue
    while IFS= read -r hit; do
      line=${hit%%:*}
      text=${hit#*:}
      if [[ $text =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
        name=${BASH_REMATCH[1]##*/}
        target=${owner[$name]:-}
        [ -n "$target" ] || continue
        if [[ " ${allowed[$layer]} " != *" $target "* ]]; then
          echo "$f:$line: includes \"$name\" of $target/, a layer above $layer/"
          status=1
        fi
      elif [[ $text =~ \#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
        inc=${BASH_REMATCH[1]}
        name=${inc##*/}
        if [[ $inc == QtWidgets/* || -n ${widget_header[$name]:-} ]]; then
          if [[ $widget_layers != *" $layer "* ]]; then
            echo "$f:$line: includes Qt Widgets <$inc> outside app/, dialogs/ and foundation/ui/"
            status=1
          fi
        fi
      fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include' "$f" || true)
  done
done
# A definition starts a line with its return type (or stands in a macro, whose lines end with a
# backslash); a call or a use of a nested type never has that shape.
name='TVek4SimpleBuffer::~?[A-Za-z_][A-Za-z_0-9]*[[:space:]]*\('
type='([A-Za-z_][A-Za-z_0-9:<>,*&[:space:]]*[[:space:]*&])?'
member_def="^${type}${name}|^[[:space:]]*${type}${name}.*\\\\$"
# The layers' own folders (a layer inside another is a folder of its own), then the developer folders
# whole but for their fixtures.
sources() {
  for dir in platform foundation foundation/ui scoretext symbols dialogs/info editing dialogs app; do
    [ -d "$dir" ] && find "$dir" -maxdepth 1 -type f \( -name '*.cpp' -o -name '*.h' \)
  done
  for dir in tools tests bench; do
    [ -d "$dir" ] && find "$dir" -type f \( -name '*.cpp' -o -name '*.h' \) -not -path '*/fixtures/*'
  done
  return 0
}
while IFS= read -r hit; do
  [ -n "$hit" ] || continue
  file=${hit%%:*}
  rest=${hit#*:}
  echo "$file:${rest%%:*}: defines a member of TVek4SimpleBuffer outside engine/ and playback/"
  status=1
done < <(sources | sort | while IFS= read -r f; do grep -nHE "$member_def" "$f" || true; done)
if [ $status -eq 0 ]; then echo "layers: every include points down"; fi
exit $status
