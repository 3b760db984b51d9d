# Who the program is, spelled once: its name (shown as the main window's caption, in its version
# line and about page, and carried by its settings file and that file's section), its application
# id (the name of its desktop entry, AppStream file and icon, and its D-Bus identity) and the MIME
# types it opens. The code (core/program/ProgramIdentity.h), the desktop entry and the AppStream
# file are made from these.
set(RONDEKA_PROGRAM_NAME Rondeka)
set(RONDEKA_APP_ID org.rondeka.rondeka)
set(RONDEKA_RELEASE_DATE 2026-12-12)
# The types of the media type groups, then those of the extensions a first start adds to the
# user's own (core/settings/FirstStartExtensions).
set(RONDEKA_MIME_TYPES
    video/x-msvideo
    video/mpeg
    video/quicktime
    audio/mpeg
    audio/x-wav
    audio/mp2
    audio/midi
    audio/basic
    audio/x-aiff
    audio/x-aifc
    video/x-ivf
    application/vnd.ms-asf
    video/mp4
    video/x-matroska
    video/webm
    video/ogg
    video/x-theora+ogg
    video/x-ms-wmv
    video/x-flv
    video/3gpp
    video/3gpp2
    video/mp2t
    audio/mp4
    audio/x-m4b
    audio/aac
    audio/ac3
    audio/flac
    audio/ogg
    audio/x-vorbis+ogg
    audio/x-flac+ogg
    audio/x-opus+ogg
    audio/x-matroska
    audio/x-ms-wma
)

# The same list in the three forms that use it.
list(JOIN RONDEKA_MIME_TYPES ";" RONDEKA_DESKTOP_MIME_TYPES)
set(RONDEKA_APPSTREAM_MEDIATYPES "")
set(RONDEKA_CODE_MIME_TYPES "")
foreach(type ${RONDEKA_MIME_TYPES})
    string(APPEND RONDEKA_APPSTREAM_MEDIATYPES "    <mediatype>${type}</mediatype>\n")
    string(APPEND RONDEKA_CODE_MIME_TYPES "    \"${type}\",\n")
endforeach()
