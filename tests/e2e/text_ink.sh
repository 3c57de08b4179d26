#!/usr/bin/env bash
# The text test (test_text_ink) on a real X server: xcb on Xvfb draws with the fonts and the
# font settings that a desktop gives, where the offscreen platform may differ.
. "$(dirname "$0")/lib.sh"
TEST=$2
e2e_start
QT_QPA_PLATFORM=xcb "$TEST" || fail "the texts drawn on xcb"
