#!/bin/sh
# Run, without arguments, by ファイル > Webの動きを早くする.
# Add whatever frees the machine for browsing: pausing a backup, say. As shipped it does nothing.
exit 0
