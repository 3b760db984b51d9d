<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja">
<context>
    <name>AddExtDialog</name>
    <message>
        <source>以下の文字は使用できません。<byte value="xd"/>
%1</source>
        <translation>The following characters cannot be used:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>追加 -&gt;</source>
        <translation>Add -&gt;</translation>
    </message>
    <message>
        <source>&lt;- 削除</source>
        <translation>&lt;- Remove</translation>
    </message>
    <message>
        <source>拡張子の追加と削除</source>
        <translation>Add and Remove Extensions</translation>
    </message>
    <message>
        <source>新しい拡張子 </source>
        <translation>New extension</translation>
    </message>
    <message>
        <source>追加される拡張子 </source>
        <translation>Your extensions</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CheckState</name>
    <message>
        <source>内部エラー</source>
        <translation>Internal error</translation>
    </message>
</context>
<context>
    <name>ConfigDialog</name>
    <message>
        <source>全て選択</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>全て解除</source>
        <translation>Clear All</translation>
    </message>
    <message>
        <source>必要なランタイム&#x3000;Windows Common Control5.0&#x3000;(comctl32.ocx) が正しくインストールされていない可能性があります。</source>
        <translation>The required runtime Windows Common Control 5.0 (comctl32.ocx) may not be installed correctly.</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>拡張子</source>
        <translation>Extensions</translation>
    </message>
    <message>
        <source>サイズ</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>表示</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>再生順序</source>
        <translation>Play Order</translation>
    </message>
    <message>
        <source>ショートカット</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>バージョン</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>再生対象とする拡張子</source>
        <translation>Extensions to play</translation>
    </message>
    <message>
        <source>動画再生時のウインドウサイズ</source>
        <translation>Window size for video</translation>
    </message>
    <message>
        <source>コントロール</source>
        <translation>Controls</translation>
    </message>
    <message>
        <source>再生リスト</source>
        <translation>Play List</translation>
    </message>
    <message>
        <source>確認メッセージ</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>再生順序と検索方法</source>
        <translation>Play order and search</translation>
    </message>
    <message>
        <source>繰返し</source>
        <translation>Repeat</translation>
    </message>
    <message>
        <source>情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>ビデオクリップ</source>
        <translation>Video clip</translation>
    </message>
    <message>
        <source>ムービークリップ</source>
        <translation>Movie clip</translation>
    </message>
    <message>
        <source>ビデオクリップ（クイックタイム）</source>
        <translation>Video clip (QuickTime)</translation>
    </message>
    <message>
        <source>MP３ファイル</source>
        <translation>MP3 file</translation>
    </message>
    <message>
        <source>WAVEサウンド</source>
        <translation>WAVE sound</translation>
    </message>
    <message>
        <source>MID 、RMI</source>
        <translation>MID, RMI</translation>
    </message>
    <message>
        <source>MIDI&#x3000;シーケンス</source>
        <translation>MIDI sequence</translation>
    </message>
    <message>
        <source>AU、SND</source>
        <translation>AU, SND</translation>
    </message>
    <message>
        <source>サウンドクリップ</source>
        <translation>Sound clip</translation>
    </message>
    <message>
        <source>AIF、AIFC、AIFF</source>
        <translation>AIF, AIFC, AIFF</translation>
    </message>
    <message>
        <source>Indeo ビデオファイル</source>
        <translation>Indeo video file</translation>
    </message>
    <message>
        <source>MPE、MPV2、
ENC、M1V、
MPA</source>
        <translation>MPE, MPV2,
ENC, M1V,
MPA</translation>
    </message>
    <message>
        <source>その他の拡張子</source>
        <translation>Other Extensions</translation>
    </message>
    <message>
        <source>その他の拡張子を設定します</source>
        <translation>Set up other extensions</translation>
    </message>
    <message>
        <source>（次回の再生リスト作成時から有効） </source>
        <translation>Effective when the next list is made</translation>
    </message>
    <message>
        <source>標準</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>標準サイズの2倍</source>
        <translation>Double size</translation>
    </message>
    <message>
        <source>フルスクリーン</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>画面サイズの1/16</source>
        <translation>1/16 of the screen</translation>
    </message>
    <message>
        <source>画面サイズの1/4</source>
        <translation>1/4 of the screen</translation>
    </message>
    <message>
        <source>画面サイズの1/2</source>
        <translation>1/2 of the screen</translation>
    </message>
    <message>
        <source>リサイズ可能にする</source>
        <translation>Resizable</translation>
    </message>
    <message>
        <source>タイトルバーに表示されるファイル名をフルパスにする</source>
        <translation>Show the full path in the title bar</translation>
    </message>
    <message>
        <source>ツールバーに再生コントロールを表示する</source>
        <translation>Show playback controls on the toolbar</translation>
    </message>
    <message>
        <source>再生時間を表示する</source>
        <translation>Show the playing time</translation>
    </message>
    <message>
        <source>スクロールバーを表示する</source>
        <translation>Show the seek bar</translation>
    </message>
    <message>
        <source>再生開始と同時に自動で再生リスト画面を表示する</source>
        <translation>Show the play list window when playing starts</translation>
    </message>
    <message>
        <source>再生リスト画面に表示されるファイル名をフルパスにする</source>
        <translation>Show full paths in the play list window</translation>
    </message>
    <message>
        <source>番号を表示する</source>
        <translation>Show numbers</translation>
    </message>
    <message>
        <source>ファイルサイズを表示する</source>
        <translation>Show file sizes</translation>
    </message>
    <message>
        <source>2重起動時に確認メッセージを表示する</source>
        <translation>Ask before starting a second copy</translation>
    </message>
    <message>
        <source>全ファイル再生終了時に確認メッセージを表示する</source>
        <translation>Show a message when all files have played</translation>
    </message>
    <message>
        <source>下位フォルダも検索</source>
        <translation>Search subfolders</translation>
    </message>
    <message>
        <source>リピートなし</source>
        <translation>No repeat</translation>
    </message>
    <message>
        <source>リピート&#x3000;１</source>
        <translation>Repeat one</translation>
    </message>
    <message>
        <source>リピート&#x3000;オール</source>
        <translation>Repeat all</translation>
    </message>
    <message>
        <source>発見順</source>
        <translation>As found</translation>
    </message>
    <message>
        <source>ﾗﾝﾀﾞﾑ</source>
        <translation>Random</translation>
    </message>
    <message>
        <source>新しいものから</source>
        <translation>Newest first</translation>
    </message>
    <message>
        <source>古いものから</source>
        <translation>Oldest first</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙｻｲｽﾞ大から</source>
        <translation>Largest first</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙｻｲｽﾞ小から</source>
        <translation>Smallest first</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ名(ﾌﾙﾊﾟｽ)順</source>
        <translation>By path, A to Z</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙ名(ﾌﾟﾙﾊﾟｽ)逆順</source>
        <translation>By path, Z to A</translation>
    </message>
    <message>
        <source>次のﾌｧｲﾙヘ</source>
        <translation>Next file</translation>
    </message>
    <message>
        <source>＋, PageDown</source>
        <translation>+, PageDown</translation>
    </message>
    <message>
        <source>前のﾌｧｲﾙヘ</source>
        <translation>Previous file</translation>
    </message>
    <message>
        <source>－, PageUp</source>
        <translation>-, PageUp</translation>
    </message>
    <message>
        <source>早送リ</source>
        <translation>Fast forward</translation>
    </message>
    <message>
        <source>巻き戻し</source>
        <translation>Rewind</translation>
    </message>
    <message>
        <source>今のﾌｧｲﾙを頭から</source>
        <translation>Restart file</translation>
    </message>
    <message>
        <source>ﾌｧｲﾙﾘｽﾄを表示</source>
        <translation>Show play list</translation>
    </message>
    <message>
        <source>緊急終了</source>
        <translation>Emergency exit</translation>
    </message>
    <message>
        <source>（注2） 上記ショートカットはファイル再生中のみ機能します</source>
        <translation>(Note 2) These shortcuts work only while a file is playing</translation>
    </message>
    <message>
        <source>%1 開発チーム</source>
        <translation>The %1 team</translation>
    </message>
    <message>
        <source>このソフトウェアは無保証です。</source>
        <translation>This software comes with no warranty.</translation>
    </message>
    <message>
        <source>管理者用</source>
        <translation>For administrators</translation>
    </message>
    <message>
        <source>設定を反映してこの画面を閉じます</source>
        <translation>Apply the settings and close this window</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>設定を反映せずにこの画面を閉じます</source>
        <translation>Close this window without applying the settings</translation>
    </message>
    <message>
        <source>適用</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>設定を反映します</source>
        <translation>Apply the settings</translation>
    </message>
</context>
<context>
    <name>ErrorReport</name>
    <message>
        <source>エラー番号「%1」%2</source>
        <translation>Error %1: %2</translation>
    </message>
    <message>
        <source>%1の実行時エラー</source>
        <translation>%1 run-time error</translation>
    </message>
</context>
<context>
    <name>FileListWindow</name>
    <message>
        <source>再生リストが作成されていません｡</source>
        <translation>No play list has been made.</translation>
    </message>
    <message>
        <source>再生リスト</source>
        <translation>Play List</translation>
    </message>
</context>
<context>
    <name>FolderDialog</name>
    <message>
        <source>前回の続きから</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>検索開始</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>フォルダの選択</source>
        <translation>Choose a Folder</translation>
    </message>
    <message>
        <source>再生するﾌｧｲﾙのある</source>
        <translation>Choose the folder</translation>
    </message>
    <message>
        <source>フォルダを選択します</source>
        <translation>that holds the files</translation>
    </message>
    <message>
        <source>再生可能なファイルの検索をおこないます</source>
        <translation>Search for playable files</translation>
    </message>
    <message>
        <source>メイン画面に戻ります</source>
        <translation>Back to the main window</translation>
    </message>
    <message>
        <source>%1 から再生します。</source>
        <translation>Continues from %1.</translation>
    </message>
    <message>
        <source>エラー：前回のフォルダが見つかりません。</source>
        <translation>Error: the last folder cannot be found.</translation>
    </message>
    <message>
        <source>再生順序に「ﾗﾝﾀﾞﾑ」を指定している場合、この機能は使用できません。</source>
        <translation>This is not available while the play order is &quot;Random&quot;.</translation>
    </message>
    <message>
        <source>メディアがセットされていません</source>
        <translation>No medium is inserted</translation>
    </message>
    <message>
        <source>ドライブ</source>
        <translation>Drive</translation>
    </message>
</context>
<context>
    <name>FolderSearch</name>
    <message>
        <source>%1個発見</source>
        <translation>%1 found</translation>
    </message>
</context>
<context>
    <name>Lifecycle</name>
    <message>
        <source>既に起動しています。2重起動しますか？</source>
        <translation>Rondeka is already running. Start a second copy?</translation>
    </message>
</context>
<context>
    <name>MainController</name>
    <message>
        <source>致命的エラー：ツールボタン</source>
        <translation>Fatal error: toolbar button</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>開発中</source>
        <translation>In development</translation>
    </message>
    <message>
        <source>再生画面</source>
        <translation>Playback screen</translation>
    </message>
</context>
<context>
    <name>MediaComponent</name>
    <message>
        <source>再生時間</source>
        <translation>Playing time</translation>
    </message>
    <message>
        <source>再生位置</source>
        <translation>Playing position</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>はい(&amp;Y)</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>いいえ(&amp;N)</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>PlayListBuilder</name>
    <message>
        <source>ソート処理</source>
        <translation>sorting</translation>
    </message>
    <message>
        <source>再生可能なファイルを検出できませんでした。<byte value="xd"/>
指定するフォルダを変更してみてください。</source>
        <translation>No playable files were found.<byte value="xd"/>
Please try another folder.</translation>
    </message>
</context>
<context>
    <name>PlayOrder</name>
    <message>
        <source>順序選択ｴﾗｰ</source>
        <translation>Play order error</translation>
    </message>
</context>
<context>
    <name>ProgramArguments</name>
    <message>
        <source>使い方: %1 [フォルダ|ファイル]
フォルダの下で見つかった再生可能なファイルをすべて順に、またはファイルだけを再生します。
引数がないときは、フォルダが選択されるのを待ちます。

  --help     この説明を表示して終了します
  --version  バージョンを表示して終了します

対処が必要なこと以外は端末に何も表示しません。環境変数に
RONDEKA_LOG=1 があると、Qt、mpv、サウンドシステムのメッセージも
表示します（RONDEKA_LOG=v で mpv の詳しいログ）。
</source>
        <translation>Usage: %1 [FOLDER|FILE]
Plays every playable file found under FOLDER, one after another, or FILE alone.
Without an argument the player waits for a folder to be chosen.

  --help     show this text and end
  --version  show the version and end

Nothing is printed on the terminal unless something needs doing. With
RONDEKA_LOG=1 in the environment the messages of Qt, mpv and the sound system
are printed too (RONDEKA_LOG=v for mpv&apos;s detailed log).
</translation>
    </message>
</context>
<context>
    <name>SearchProgressDialog</name>
    <message>
        <source>以下のフォルダを検索中</source>
        <translation>Searching this folder</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>検索中</source>
        <translation>Searching</translation>
    </message>
</context>
<context>
    <name>Sequencer</name>
    <message>
        <source>全てのファイルの再生が終了しました</source>
        <translation>All files have been played.</translation>
    </message>
    <message>
        <source>これ以上戻れません</source>
        <translation>Cannot go back any further.</translation>
    </message>
    <message>
        <source>おそらく、このファイルを正常に再生することはできません。</source>
        <translation>This file probably cannot be played correctly.</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source>%1:設定ﾌｧｲﾙを更新できません</source>
        <translation>%1: cannot update the settings file</translation>
    </message>
    <message>
        <source>警告: 設定ﾌｧｲﾙ(%1)を更新できませんでした。<byte value="xd"/>
原因: 設定ﾌｧｲﾙが読み取り専用になっている。あるいは、CD-ROMや、書込み禁止のﾌﾛｯﾋﾟｰから起動しようとした。<byte value="xd"/>
対策: Rondkea.exeだけをﾊｰﾄﾞﾃﾞｨｽｸの別の場所にｺﾋﾟｰして再度起動してみて下さい。<byte value="xd"/>
<byte value="xd"/>
%2の起動を継続しますか？</source>
        <translation>Warning: the settings file (%1) could not be updated.<byte value="xd"/>
Cause: the settings file is read-only, or the program was started from a CD-ROM or a write-protected floppy disk.<byte value="xd"/>
Remedy: copy Rondkea.exe alone to another place on the hard disk and start it again.<byte value="xd"/>
<byte value="xd"/>
Go on starting %2?</translation>
    </message>
</context>
<context>
    <name>ToolbarModel</name>
    <message>
        <source>ここからはじめます(再生リスト作成)</source>
        <translation>Start here (make a play list)</translation>
    </message>
    <message>
        <source>前へ(&quot;PageUp&quot;または&quot;-&quot;)</source>
        <translation>Previous (&quot;PageUp&quot; or &quot;-&quot;)</translation>
    </message>
    <message>
        <source>巻戻し(&quot;SHIFT&quot;)</source>
        <translation>Rewind (&quot;SHIFT&quot;)</translation>
    </message>
    <message>
        <source>早送り(&quot;CTRL&quot;)</source>
        <translation>Fast forward (&quot;CTRL&quot;)</translation>
    </message>
    <message>
        <source>次へ(&quot;PageDown&quot;または&quot;+&quot;)</source>
        <translation>Next (&quot;PageDown&quot; or &quot;+&quot;)</translation>
    </message>
    <message>
        <source>リプレイ(&quot;BackSpace&quot;)</source>
        <translation>Replay (&quot;BackSpace&quot;)</translation>
    </message>
    <message>
        <source>ポーズ</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>常に手前に表示</source>
        <translation>Always on top</translation>
    </message>
    <message>
        <source>再生リストを表示</source>
        <translation>Show play list</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>終了</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>Transport</name>
    <message>
        <source>強制ポーズ</source>
        <translation>forced pause</translation>
    </message>
    <message>
        <source>強制ポーズ解除</source>
        <translation>forced resume</translation>
    </message>
</context>
<context>
    <name>VideoSizing</name>
    <message>
        <source>スクリーンサイズ調整でエラーが起りました</source>
        <translation>An error occurred while adjusting the screen size.</translation>
    </message>
</context>
</TS>
