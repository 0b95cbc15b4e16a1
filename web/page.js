// The page's side of the modeller's web build, run inside the module before the program starts:
// the canvas, the tone, the working folder kept in the browser (IndexedDB), the page's buttons,
// and the settings and session script taken from the page's address. platform/web/web_backend.cpp
// calls into Module.vek.

// The working folder; it persists across reloads of the page.
const VEK_FOLDER = '/models';
// Where the preloaded font, icon file and sample model lie: "beside the program".
const VEK_DATA_FOLDER = '/vek';

Module.vek = (() => {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const outputPane = document.getElementById('output');
  const statusLine = document.getElementById('status');

  // Figures the tests read: when the first frame was drawn (ms since the page's navigation
  // began), how many frames were drawn, how many tones began.
  const stats = {mainStarted: null, firstFrame: null, presents: 0, tones: 0};
  // The canvas pixels at each script "shot", by file name.
  const shots = {};
  // The text screen's 25 rows as last shown, without their trailing blanks.
  const screen = {text: ''};

  // ---- Drawing ----

  // The frame is 320×200, the text screen 640×400; the page shows either at the same 4:3 size.
  function present(pixels, width, height) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    context.putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), 0, 0);
    stats.presents++;
    if (stats.firstFrame === null) stats.firstFrame = performance.now();
  }

  function textShown(characters) {
    const rows = [];
    for (let r = 0; r < 25; ++r) rows.push(characters.substr(r * 80, 80).replace(/ +$/, ''));
    screen.text = rows.join('\n');
  }

  // The right button is the programs' own: no menu over the canvas.
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  function setMode(graphics) {
    document.body.classList.toggle('graphics', !!graphics);
    canvas.focus();
  }

  function shotTaken(path) {
    shots[path] = Array.from(context.getImageData(0, 0, canvas.width, canvas.height).data);
  }

  // ---- Sound: the speaker as a square wave, once the browser allows sound ----

  let audio = null;
  let gain = null;
  let oscillator = null;

  function startAudio() {
    if (audio === null) {
      const AudioContextClass = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextClass) return;
      audio = new AudioContextClass();
      gain = audio.createGain();
      gain.gain.value = 0.06;
      gain.connect(audio.destination);
    }
    // Browsers refuse sound before the first click or key; this runs at that gesture.
    if (audio.state === 'suspended') audio.resume();
  }
  document.addEventListener('pointerdown', startAudio, {capture: true});
  document.addEventListener('keydown', startAudio, {capture: true});

  function tone(hz) {
    if (hz > 0) {
      stats.tones++;
      startAudio();
      if (audio === null) return;
      if (oscillator === null) {
        oscillator = audio.createOscillator();
        oscillator.type = 'square';
        oscillator.connect(gain);
        oscillator.start();
      }
      oscillator.frequency.setValueAtTime(hz, audio.currentTime);
    } else if (oscillator !== null) {
      oscillator.stop();
      oscillator.disconnect();
      oscillator = null;
    }
  }

  // ---- What the programs write to the terminal (and their error lines) ----

  function consoleWrite(text) {
    outputPane.textContent += text;
    outputPane.scrollTop = outputPane.scrollHeight;
  }

  // Answers given in the page's address, typed at the text screen when the program is there.
  let typedKeys = '';
  function nextTypedKey() {
    if (typedKeys.length === 0) return -1;
    const key = typedKeys.charCodeAt(0);
    typedKeys = typedKeys.substring(1);
    return key;
  }

  // ---- Time ----

  const channel = new MessageChannel();
  const channelWaiters = [];
  channel.port1.onmessage = () => channelWaiters.shift()();
  function yieldOnce() {
    return new Promise((resolve) => {
      channelWaiters.push(resolve);
      channel.port2.postMessage(0);
    });
  }

  // ---- Files ----

  let syncing = false;
  let syncAgain = false;
  const syncs = {done: 0};

  // Writes the working folder to the browser's storage.
  function syncFolder(then) {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) status('Could not keep the files in the browser: ' + error);
      syncs.done++;
      if (syncAgain) {
        syncAgain = false;
        syncFolder(then);
      } else if (then) {
        then();
      }
    });
  }

  function status(text) { statusLine.textContent = text; }

  function download(path) {
    const bytes = FS.readFile(path);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes]));
    link.download = path.split('/').pop();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  // Files chosen in the browser go into the working folder under their own names.
  async function addFiles(files, what) {
    const names = [];
    for (const file of files) {
      const name = file.name.replace(/[\\/]/g, '_');
      FS.writeFile(VEK_FOLDER + '/' + name, new Uint8Array(await file.arrayBuffer()));
      names.push(name);
    }
    syncFolder();
    return names;
  }

  function entryNamed(name) {
    const lower = name.toLowerCase();
    return FS.readdir(VEK_FOLDER).find((n) => n.toLowerCase() === lower);
  }

  // The current model: the one the page's title names ("vek - car.gis", as the window's title
  // does), else the model saved last. View images are ".gis" files too; a model is told by the
  // ".rwx" export saved beside it.
  function currentModel() {
    const named = /- (.+\.gis)$/i.exec(document.title);
    if (named) {
      const entry = entryNamed(named[1]);
      if (entry && entryNamed(entry.replace(/\.gis$/i, '.rwx'))) return entry;
    }
    let newest = null;
    let newestTime = -1;
    for (const name of FS.readdir(VEK_FOLDER)) {
      if (!/\.gis$/i.test(name) || !entryNamed(name.replace(/\.gis$/i, '.rwx'))) continue;
      const time = FS.stat(VEK_FOLDER + '/' + name).mtime.getTime();
      if (time > newestTime) {
        newest = name;
        newestTime = time;
      }
    }
    return newest;
  }

  function downloadModel() {
    const model = currentModel();
    if (model === null) {
      status('No model saved yet: save one first (quit, or the save tool).');
      return;
    }
    const rwx = entryNamed(model.replace(/\.gis$/i, '.rwx'));
    download(VEK_FOLDER + '/' + model);
    download(VEK_FOLDER + '/' + rwx);
    status('Downloaded ' + model + ' and ' + rwx);
  }

  function chooseFiles(input, then) {
    input.value = '';
    input.onchange = () => then(Array.from(input.files));
    input.click();
  }

  document.getElementById('add-pictures').addEventListener('click', () => {
    chooseFiles(document.getElementById('pictures-input'), async (files) => {
      const names = await addFiles(files);
      if (names.length > 0) {
        status('Added ' + names.join(', ') + '. Give the name without ".gif" when vek asks.');
      }
    });
  });
  document.getElementById('open-model').addEventListener('click', () => {
    chooseFiles(document.getElementById('model-input'), async (files) => {
      const names = await addFiles(files);
      const model = names.find((n) => /\.gis$/i.test(n));
      if (model) {
        status(
            'Added ' + names.join(', ') + '. Enter ' + model.replace(/\.gis$/i, '') +
            ' as the base file name when vek asks.');
      }
    });
  });
  document.getElementById('download').addEventListener('click', downloadModel);

  // ---- Start and end ----

  // VEK_* and <PROGRAM>_SCRIPT settings come from the page's address as they come from the
  // environment elsewhere; "script" and "picgrab_script" give a session script's text, "input"
  // the dialogue's answers, one a line, typed at the text screen.
  function takeAddress() {
    // (Written without destructuring: Debian's emscripten parses the page's code with an old
    // JavaScript parser.)
    new URLSearchParams(location.search).forEach((value, key) => {
      if (key === 'script' || key === 'picgrab_script') {
        const program = key === 'script' ? 'VEK' : 'PICGRAB';
        const path = '/tmp/' + program.toLowerCase() + '.script';
        FS.writeFile(path, value);
        ENV[program + '_SCRIPT'] = path;
      } else if (key === 'input') {
        // Each line ends with Enter.
        const lines = value.split('\n');
        if (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
        lines.forEach((line) => {
          typedKeys += line + '\r';
        });
      } else if (/^[A-Z][A-Z0-9_]*$/.test(key)) {
        ENV[key] = value;
      }
    });
  }

  function prepare() {
    // For the tests and for anyone poking at the page.
    Module.FS = FS;
    FS.mkdir(VEK_FOLDER);
    FS.mount(IDBFS, {}, VEK_FOLDER);
    FS.chdir(VEK_FOLDER);
    // The program looks for its data beside its executable.
    try {
      FS.symlink(VEK_DATA_FOLDER + '/vek', '/proc/self/exe');
    } catch (e) {
      console.warn('no /proc/self/exe: ' + e);
    }
    takeAddress();
    addRunDependency('vek-folder');
    FS.syncfs(true, (error) => {
      if (error) status('Could not read the files kept in the browser: ' + error);
      removeRunDependency('vek-folder');
    });
  }

  const ended = {code: null};
  function programEnded(code) {
    ended.code = code;
    status('vek ended with exit code ' + code + '. Reload the page to start it again.');
    syncFolder();
  }

  // Names, sizes and times of the folder's files: a change means something to keep.
  function folderSignature() {
    return FS.readdir(VEK_FOLDER)
        .map((name) => {
          const st = FS.stat(VEK_FOLDER + '/' + name);
          return name + ':' + st.size + ':' + st.mtime.getTime();
        })
        .join('/');
  }
  let keptSignature = null;
  // Files written while the program runs reach the browser's storage within a second or so.
  setInterval(() => {
    if (!runtimeInitialized) return;
    const signature = folderSignature();
    if (signature !== keptSignature) {
      keptSignature = signature;
      syncFolder();
    }
  }, 1000);
  window.addEventListener('pagehide', () => syncFolder());
  // Leaving the page cannot go through the quit path, which saves the model (closing the window
  // does): while a model is open, the browser asks first.
  window.addEventListener('beforeunload', (event) => {
    if (ended.code === null && document.body.classList.contains('graphics')) {
      event.preventDefault();
      event.returnValue = '';
    }
  });
  // The program's end unwinds through the browser's callbacks as an ExitStatus: that is no
  // error of the page's.
  window.addEventListener('unhandledrejection', (event) => {
    if (event.reason && event.reason.name === 'ExitStatus') event.preventDefault();
  });
  window.addEventListener('error', (event) => {
    if (event.error && event.error.name === 'ExitStatus') event.preventDefault();
  });

  return {
    present,
    textShown,
    setMode,
    shotTaken,
    tone,
    consoleWrite,
    nextTypedKey,
    yieldOnce,
    download,
    syncFolder,
    prepare,
    programEnded,
    stats,
    shots,
    screen,
    ended,
    syncs,
    status,
    syncing: () => syncing,
  };
})();

// The preloaded data's loader has put its own step here already.
Module.preRun = Module.preRun || [];
Module.preRun.push(Module.vek.prepare);
Module.onRuntimeInitialized = () => {
  Module.vek.stats.mainStarted = performance.now();
  Module.vek.status('');
};
Module.onExit = (code) => Module.vek.programEnded(code);
Module.print = (text) => Module.vek.consoleWrite(text + '\n');
Module.printErr = (text) => {
  Module.vek.consoleWrite(text + '\n');
  console.error(text);
};
