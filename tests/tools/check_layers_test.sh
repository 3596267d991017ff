#!/usr/bin/env bash
# The layer check on its fixture trees: a downward include passes; an upward include and a widget
# header below the window layers fail, each named with file:line. The dialogs' records (dialogs/info/, a
# folder inside dialogs/) sit between the engine and the edit commands. A member of the page model defined
# above the engine fails too, in plain code and in a macro; planners as free functions pass.
set -u
script=$1
fixtures=$2
fail=0
expect() { # name, expected exit code, expected text in the output
  out=$("$script" "$fixtures/$1" 2>&1); rc=$?
  if [ "$rc" -ne "$2" ]; then echo "$1: exit $rc, expected $2"; echo "$out"; fail=1; fi
  if [[ "$out" != *"$3"* ]]; then echo "$1: output lacks '$3':"; echo "$out"; fail=1; fi
}
expect down 0 "every include points down"
expect up 1 'symbols/Up.cpp:3: includes "Up.h" of engine/'
expect widgets 1 "engine/Widget.cpp:2: includes Qt Widgets <QWidget>"
expect info-down 0 "every include points down"
expect info-up 1 'dialogs/info/Up.cpp:2: includes "Commands.h" of editing/'
expect info-up 1 "dialogs/info/Up.cpp:3: includes Qt Widgets <QDialog>"
expect member-outside 1 "editing/Planner.cpp:3: defines a member of TVek4SimpleBuffer outside engine/"
expect member-outside 1 "editing/Planner.cpp:7: defines a member of TVek4SimpleBuffer outside engine/"
expect member-inside 0 "every include points down"
exit $fail
