#!/usr/bin/env bash
# Lists every use of a Qt entry point that reads a text as markup (rich text, HTML, Markdown) in
# src/, outside the files that exist to show texts as they stand: the plain-text label and tool
# tips, the message box (its text set as plain text) and the help window (which reads only the
# program folder's help file). A text from a file or the user that reaches one of these entry
# points is read as markup, and a picture in it makes the program read any file it names: such a
# text goes through PlainLabel, ShowPlainToolTip or ShowMessage instead. Exits 1 on any.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

allowed=(
  src/common/gui/plaintext.h
  src/common/gui/plaintext.cpp
  src/common/gui/messagebox.cpp
  src/common/gui/helpwindow.h
  src/common/gui/helpwindow.cpp
)

# Tool tips shown by hand, What's This texts, markup formats and documents, labels and dialogs
# whose texts are markup unless told otherwise, tool tips of items and tabs.
entry='QToolTip::showText|QWhatsThis|setWhatsThis|Qt::(RichText|AutoText|MarkdownText|ToolTipRole|WhatsThisRole)'
entry+='|set(Html|Markdown)[[:space:]]*\(|(insert|append)Html[[:space:]]*\(|from(Html|Markdown)[[:space:]]*\('
entry+='|QText(Document|Edit|Browser)|QStaticText|QGraphicsTextItem|QInputDialog|QProgressDialog|QErrorMessage'
entry+='|new[[:space:]]+QLabel\b|\bQLabel[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*[({]'
entry+='|new[[:space:]]+QMessageBox\b|\bQMessageBox[[:space:]]+[A-Za-z_][A-Za-z0-9_]*[[:space:]]*[({]'
entry+='|QMessageBox::(information|warning|critical|question|about)[[:space:]]*\('
entry+='|set(Tab|Item)ToolTip|setToolTipsVisible'

bad=0
while IFS= read -r hit; do
  file=${hit%%:*}
  skip=0
  for a in "${allowed[@]}"; do
    [ "$file" = "$a" ] && skip=1
  done
  [ $skip = 1 ] && continue
  rest=${hit#*:}
  line=${rest%%:*}
  text=${rest#*:}
  # Includes and comments are no use of the entry point.
  [[ "$text" =~ ^[[:space:]]*(#|//) ]] && continue
  echo "$file:$line: reads text as markup: ${text#"${text%%[![:space:]]*}"}"
  bad=1
done < <(grep -rnE --include='*.h' --include='*.cpp' "$entry" src | sort)

exit $bad
