#!/bin/sh
# Run by ツール > Youtube動画ダウンロード as: YouTubeDownLoad.scpt Desktop|Downloads URL
# Saves the video with yt-dlp. A file that is already there is never overwritten.

fail() {
    printf 'Quillo: %s\n' "$1" >&2
    if command -v notify-send >/dev/null; then
        notify-send --app-name=Quillo -- "Download failed" "$1" 2>/dev/null
    fi
    exit 1
}

dirs="${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs"
[ -r "$dirs" ] && . "$dirs"
case $1 in
    Desktop) folder=${XDG_DESKTOP_DIR:-$HOME/Desktop} ;;
    Downloads) folder=${XDG_DOWNLOAD_DIR:-$HOME/Downloads} ;;
    *) fail "保存場所は Desktop か Downloads です。" ;;
esac

command -v yt-dlp >/dev/null || fail "動画のダウンロードには yt-dlp が必要です。"
mkdir -p "$folder" && draft=$(mktemp -d "$folder/.video.XXXXXX") && cd "$draft" ||
    fail "$folder に保存できません。"
trap 'rm -rf "$draft"' EXIT
trap 'exit 1' HUP INT TERM

yt-dlp --quiet --no-warnings --no-playlist -- "$2" </dev/null ||
    fail "動画をダウンロードできませんでした。"

# Sets stem and extension of the name $1: "Mr. Bean.mp4" is "Mr. Bean" and ".mp4", "x.tar.gz" is
# "x" and ".tar.gz"; ".hidden" and "clip" have no extension. Two dot-parts are one extension only
# where they name a compressed archive: in "My.Vid.mp4" the extension is ".mp4".
split_name() {
    stem=$1
    extension=
    ends_in_extension "$stem" || return 0
    extension=.${stem##*.}
    stem=${stem%.*}
    case $extension in
        .[Gg][Zz] | .[Bb][Zz]2 | .[Xx][Zz] | .[Zz][Ss][Tt] | .[Ll][Zz] | .[Ll][Zz]4 | .[Ll][Zz][Mm][Aa] | .[Zz]) ;;
        *) return 0 ;;
    esac
    case $stem in
        *.[Tt][Aa][Rr]) ends_in_extension "$stem" || return 0 ;;
        *) return 0 ;;
    esac
    extension=.${stem##*.}$extension
    stem=${stem%.*}
}

# Whether the name $1 ends in an extension: a dot after something other than a dot, then up to 4
# letters or digits starting with a letter.
ends_in_extension() {
    part=${1##*.}
    rest=${1%.*}
    [ "$part" != "$1" ] && [ -n "$rest" ] && [ ${#part} -le 4 ] || return 1
    case $part in '' | [A-Za-z]*[!A-Za-z0-9]* | [!A-Za-z]*) return 1 ;; esac
}

for file in * .[!.]*; do
    [ -f "$file" ] || continue
    name=$file
    number=1
    split_name "$file"
    # mv -n leaves the file where it is if the name is taken.
    while mv -nT -- "$file" "$folder/$name" 2>/dev/null; [ -e "$file" ]; do
        [ -e "$folder/$name" ] || fail "$folder に保存できません。"
        number=$((number + 1))
        name="$stem $number$extension"
    done
    saved=yes
done
[ -n "$saved" ] || fail "動画が見つかりませんでした。"
