/*
 * Defines the browser's document types as compile-time constants and gathers them in one array.
 * The values are given by position, in the order that FileType takes them, so two strings that
 * change places still compile but mean something else.
 */
#pragma once

#include <array>

#include "common/HtmlFileType.h"

// The document types that the browser declares.
namespace quillo::FileTypes1 {

// clang-format off
inline constexpr FileType RTFD{
    "application/rtfd", ".rtfd", "TEXT", "text/rtfd", "public.text", "public.rtfd"};
inline constexpr FileType Text{
    "text/plain", ".asc;.ascii;.bas;.c;.class;.cp;.cpp;.h;.hp;.hpp;.i3;.java;.m2;.m3;.mak;.text;.txt",
    "TEXT", "text/plain", "public.content", "public.text"};
inline constexpr FileType Pdf{
    "application/pdf", ".pdf", "PDF ", "application/pdf", "public.composite-content",
    "com.adobe.pdf"};
inline constexpr FileType Rtf{
    "application/rtf", ".rtf", "TEXT", "text/rtf", "public.text", "public.rtf"};
inline constexpr FileType Mp3{
    "audio/mp3", ".mp3;.swa", "Mp3 ", "audio/mp3", "public.audio", "public.mp3"};
inline constexpr FileType Jpeg{
    "image/jpeg", ".jfif;.jpe;.jpeg;.jpg", "JPEG", "image/jpeg", "public.image", "public.jpeg"};
inline constexpr FileType Png{
    "image/png", ".png", "PNGf", "image/png", "public.image", "public.png"};
inline constexpr FileType Any{
    "special/any", ".*", "????", "", "", "public.data"};
inline constexpr FileType Mpeg{
    "video/mpeg", ".mpe;.mpeg;.mpg;.m1s;.m1v;.m1a;.m75;.m15;.mp2;.mpm;.mpv;.mpa", "MPEG",
    "video/mpeg", "public.movie", "public.mpeg"};
inline constexpr FileType Quicktime{
    "video/quicktime", ".moov;.mov;.qt;.mqv", "MooV", "video/quicktime", "public.movie",
    "com.apple.quicktime-movie"};
// A copy of the shared constant, so a change made there arrives here too. It alone states the last
// value, false; the other types leave that to FileType's default.
inline constexpr FileType Html = kHtmlFileType;
// Text, Xml and Json all end in "public.text", so that string alone can't tell them apart.
inline constexpr FileType Xml{
    "application/xml", ".xml", "TEXT", "application/xml", "public.content", "public.text"};
inline constexpr FileType Json{
    "application/Josn", ".json", "TEXT", "application/json", "public.content", "public.text"};

// The array holds copies and takes its size from this list. A new type has to be named here as
// well as defined above.
inline constexpr std::array pAllFileTypes{
    RTFD, Text, Pdf, Rtf, Mp3, Jpeg, Png, Any, Mpeg, Quicktime, Html, Xml, Json};
// clang-format on

}  // namespace quillo::FileTypes1
