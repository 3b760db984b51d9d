# Who the program is to the desktop, spelled once: its application id (the name of its desktop
# entry, AppStream file and icon, and its D-Bus identity) and the MIME types it opens. The code
# (core/ProgramIdentity.h), the desktop entry and the AppStream file are made from these.
set(RONDEKA_APP_ID org.rondeka.rondeka)
set(RONDEKA_RELEASE_DATE 2026-12-12)
# One type per media type group that has one; the user's own extensions add none.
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
)

# The same list in the three forms that use it.
list(JOIN RONDEKA_MIME_TYPES ";" RONDEKA_DESKTOP_MIME_TYPES)
set(RONDEKA_APPSTREAM_MEDIATYPES "")
set(RONDEKA_CODE_MIME_TYPES "")
foreach(type ${RONDEKA_MIME_TYPES})
    string(APPEND RONDEKA_APPSTREAM_MEDIATYPES "    <mediatype>${type}</mediatype>\n")
    string(APPEND RONDEKA_CODE_MIME_TYPES "    \"${type}\",\n")
endforeach()
