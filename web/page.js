// The page's side of the modeller's web build, run inside the module before the program starts:
// the canvas and its size, the tone, the working folder kept in the browser (IndexedDB), the
// page's buttons, the end of the program and its start again, and the settings and replay taken
// from the page's address. platform/web/web_backend.cpp calls into Module.vek.

// The working folder; what the programs write there is kept across reloads of the page.
const VEK_FOLDER = '/models';
// Where the preloaded font, icon file and sample model lie: "beside the program".
const VEK_DATA_FOLDER = '/vek';

Module.vek = (() => {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d', {alpha: false});
  const outputPane = document.getElementById('output');
  const statusLine = document.getElementById('status');
  const startAgainButton = document.getElementById('start-again');
  const outputButton = document.getElementById('download-output');

  // Figures the tests read: when the first frame was drawn (ms since the page's navigation
  // began), how many frames were drawn, how many tones began, how many audio contexts were made.
  const stats = {mainStarted: null, firstFrame: null, presents: 0, tones: 0, audioContexts: 0};
  // The canvas pixels at each script "shot", by file name.
  const shots = {};
  // The text screen's 25 rows as last shown, without their trailing blanks.
  const screen = {text: ''};

  function status(text) { statusLine.textContent = text; }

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

  // A part of the screen drawn again (the text cursor's blink).
  function presentPart(pixels, x, y, width, height) {
    context.putImageData(new ImageData(new Uint8ClampedArray(pixels), width, height), x, y);
    stats.presents++;
  }

  // The canvas as large as the window lets it be at 4:3, in whole multiples of 320×240 where
  // one fits, so that the page never needs scrolling.
  function fitCanvas() {
    const main = document.querySelector('main');
    const side = document.getElementById('side');
    const style = getComputedStyle(main);
    const padding = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    const gap = parseFloat(style.columnGap) || 0;
    const width = window.innerWidth - padding - gap - side.offsetWidth;
    const height =
        window.innerHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    let w = Math.max(64, Math.min(width, height * 4 / 3));
    if (w >= 320) w = Math.floor(w / 320) * 320;
    w = Math.floor(w);
    canvas.style.width = w + 'px';
    canvas.style.height = Math.floor(w * 3 / 4) + 'px';
  }
  window.addEventListener('resize', fitCanvas);
  fitCanvas();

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

  // ---- Sound: the speaker as a square wave, once the visitor has clicked or typed ----

  let audio = null;
  let gain = null;
  let oscillator = null;
  let silenceTimer = null;
  // A context that sounds nothing still costs the browser its audio thread.
  const kSuspendAfterMs = 1000;

  // Browsers refuse sound before the first click or key: the context is made at that gesture,
  // never before.
  function startAudio() {
    if (audio !== null) return;
    const AudioContextClass = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextClass) return;
    audio = new AudioContextClass();
    stats.audioContexts++;
    gain = audio.createGain();
    gain.gain.value = 0.06;
    gain.connect(audio.destination);
    if (oscillator === null) suspendSoon();
  }
  document.addEventListener('pointerdown', startAudio, {capture: true});
  document.addEventListener('keydown', startAudio, {capture: true});

  function suspendSoon() {
    clearTimeout(silenceTimer);
    silenceTimer = setTimeout(() => {
      if (audio !== null && oscillator === null && audio.state === 'running') audio.suspend();
    }, kSuspendAfterMs);
  }

  function tone(hz) {
    if (hz > 0) {
      stats.tones++;
      if (audio === null) return;  // no gesture yet: silent
      clearTimeout(silenceTimer);
      if (audio.state === 'suspended') audio.resume();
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
      suspendSoon();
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

  // An idle program sleeps until the next input event. The wake-up comes a task later, so that
  // the back end's own handler of the same event has queued it first.
  let inputWaiter = null;
  function waitForInput(ms) {
    return new Promise((resolve) => {
      const timer = setTimeout(() => wake(), ms);
      const wake = () => {
        clearTimeout(timer);
        inputWaiter = null;
        resolve();
      };
      inputWaiter = wake;
    });
  }
  // (A message-channel turn: timers of a tab in the background are held back by the browser.)
  const wakeChannel = new MessageChannel();
  wakeChannel.port1.onmessage = () => {
    if (inputWaiter !== null) inputWaiter();
  };
  function inputCame() {
    if (inputWaiter !== null) wakeChannel.port2.postMessage(0);
  }
  for (const type of ['keydown', 'keyup', 'mousedown', 'mouseup', 'mousemove', 'focus']) {
    window.addEventListener(type, inputCame, {capture: true, passive: true});
  }

  // ---- Files: the working folder in memory, written back to IndexedDB file by file ----

  // The database and its layout are the ones of emscripten's IDBFS, which kept the folder in
  // earlier builds of the page: files stored there are found again.
  const kDatabase = VEK_FOLDER;
  const kDatabaseVersion = 21;
  const kStore = 'FILE_DATA';
  // A replay from the page's address runs on a copy of the stored folder that is never written
  // back (see takeAddress).
  let scratch = false;
  // The version of each stored file this tab has in its folder (path to its time, ms): the tab
  // writes and removes only what it changed since, and learns of what other tabs wrote.
  const known = new Map();
  // Files another tab stored since this tab opened them (or its model of that name): saving
  // over them is said.
  const othersWrote = new Set();
  // What the scratch folder held when it was copied, to tell the replay's output.
  const copied = new Map();
  // Never stored: the replace path's temporary files, and the open locks of models, which
  // belong to the program that holds them.
  const kTemporary = /\/\.vek-[^/]*$|\.lck$/i;
  const broadcast =
      typeof BroadcastChannel === 'function' ? new BroadcastChannel('vek-models') : null;
  const syncs = {done: 0, conflicts: []};
  let database = null;
  // Every write-back and refresh runs after the one before it.
  let queue = Promise.resolve();
  let queued = 0;

  function request(r) {
    return new Promise((resolve, reject) => {
      r.onsuccess = () => resolve(r.result);
      r.onerror = () => reject(r.error);
    });
  }

  function openDatabase() {
    if (database !== null) return Promise.resolve(database);
    const r = indexedDB.open(kDatabase, kDatabaseVersion);
    r.onupgradeneeded = () => {
      const db = r.result;
      const store = db.objectStoreNames.contains(kStore) ? r.transaction.objectStore(kStore) :
                                                           db.createObjectStore(kStore);
      if (!store.indexNames.contains('timestamp')) {
        store.createIndex('timestamp', 'timestamp', {unique: false});
      }
    };
    return request(r).then((db) => {
      database = db;
      return db;
    });
  }

  // Runs work(store) in one transaction and resolves once the transaction is complete.
  async function transact(mode, work) {
    const db = await openDatabase();
    const transaction = db.transaction([kStore], mode);
    const done = new Promise((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error);
    });
    const result = await work(transaction.objectStore(kStore));
    await done;
    return result;
  }

  // Path to stored time (ms) of every stored file.
  function storedTimes() {
    return transact('readonly', (store) => new Promise((resolve, reject) => {
                                  const times = new Map();
                                  const r = store.index('timestamp').openKeyCursor();
                                  r.onerror = () => reject(r.error);
                                  r.onsuccess = () => {
                                    const cursor = r.result;
                                    if (!cursor) return resolve(times);
                                    times.set(cursor.primaryKey, new Date(cursor.key).getTime());
                                    cursor.continue();
                                  };
                                }));
  }

  function storedEntry(path) { return transact('readonly', (store) => request(store.get(path))); }

  function fileTime(path) {
    try {
      const st = FS.stat(path);
      return FS.isFile(st.mode) ? st.mtime.getTime() : null;
    } catch (e) {
      return null;
    }
  }

  // The folder's files, path to time.
  function localTimes() {
    const times = new Map();
    for (const name of FS.readdir(VEK_FOLDER)) {
      const path = VEK_FOLDER + '/' + name;
      if (kTemporary.test(path)) continue;
      const time = fileTime(path);
      if (time !== null) times.set(path, time);
    }
    return times;
  }

  // Puts a stored entry into the folder.
  function putLocal(path, entry) {
    FS.writeFile(path, entry.contents);
    const time = new Date(entry.timestamp).getTime();
    FS.utime(path, time, time);
    return time;
  }

  // Reads every stored file into the folder (the page's start).
  async function loadStored() {
    const times = await storedTimes();
    await transact('readonly', async (store) => {
      const entries = await Promise.all(
          Array.from(times.keys()).map((path) => request(store.get(path)).then((e) => [path, e])));
      for (const pair of entries) {
        const path = pair[0];
        const entry = pair[1];
        if (!entry || !entry.contents || !path.startsWith(VEK_FOLDER + '/')) continue;
        if (kTemporary.test(path)) continue;
        if (path.indexOf('/', VEK_FOLDER.length + 1) >= 0) continue;  // the folder is flat
        const time = putLocal(path, entry);
        if (scratch) {
          copied.set(path, time);
        } else {
          known.set(path, time);
        }
      }
    });
  }

  function absolute(path) {
    return path.startsWith('/') ? path : FS.cwd().replace(/\/$/, '') + '/' + path;
  }

  // A note the end of the program must not hide.
  let note = '';
  function noteConflict(path) {
    const name = path.split('/').pop();
    syncs.conflicts.push(name);
    note = name + ' was saved in another tab too since this tab opened it: the save just made ' +
        'here replaced that one.';
    status(note);
  }

  // Writes back what this tab changed in the folder: the file named first (a file written twice
  // within a millisecond keeps its time), then whatever else differs from the version known.
  async function writeBack(first) {
    const local = localTimes();
    const changed = new Set();
    if (first && !kTemporary.test(first) && first.startsWith(VEK_FOLDER + '/')) changed.add(first);
    for (const pair of local) {
      const path = pair[0];
      const time = pair[1];
      if (known.get(path) !== time) changed.add(path);
    }
    for (const path of known.keys()) {
      if (!local.has(path)) changed.add(path);
    }
    for (const path of changed) {
      const time = local.get(path);
      const stored = await storedEntry(path);
      const storedTime = stored ? new Date(stored.timestamp).getTime() : undefined;
      if (time !== undefined) {
        if (othersWrote.has(path) || (stored && storedTime !== known.get(path))) {
          if (/\.gis$/i.test(path)) noteConflict(path);
        }
        othersWrote.delete(path);
        const st = FS.stat(path);
        const entry = {timestamp: st.mtime, mode: st.mode, contents: FS.readFile(path)};
        await transact('readwrite', (store) => request(store.put(entry, path)));
        known.set(path, time);
        if (broadcast) broadcast.postMessage({path, time});
      } else if (known.has(path)) {
        // Only the version this tab removed goes: a newer one another tab saved stays.
        if (stored && storedTime === known.get(path)) {
          await transact('readwrite', (store) => request(store.delete(path)));
          if (broadcast) broadcast.postMessage({path, removed: true});
        }
        known.delete(path);
      }
    }
    syncs.done++;
  }

  // Takes in what other tabs stored or removed since this tab last looked, except where this
  // tab has changed the file itself (its own write-back comes next).
  async function refresh() {
    const stored = await storedTimes();
    const local = localTimes();
    for (const pair of stored) {
      const path = pair[0];
      const time = pair[1];
      if (!path.startsWith(VEK_FOLDER + '/') || path.indexOf('/', VEK_FOLDER.length + 1) >= 0) {
        continue;
      }
      if (known.get(path) === time || kTemporary.test(path)) continue;
      if (local.has(path) && known.has(path) && local.get(path) !== known.get(path)) continue;
      if (local.has(path) && !known.has(path)) continue;  // made here too: ours is written next
      const entry = await storedEntry(path);
      if (entry && entry.contents) {
        known.set(path, putLocal(path, entry));
        othersWrote.add(path);
      }
    }
    for (const pair of Array.from(known)) {
      const path = pair[0];
      const time = pair[1];
      if (stored.has(path)) continue;
      if (local.get(path) === time) FS.unlink(path);
      known.delete(path);
    }
  }

  function enqueue(work) {
    if (scratch) return Promise.resolve();
    queued++;
    const run = queue.then(work).catch((error) => {
      status('Could not keep the files in the browser: ' + error);
    });
    queue = run.then(() => {
      queued--;
    });
    return queue;
  }

  // The programs closed a file: it is stored before they go on.
  function fileChanged(path) { return enqueue(() => writeBack(absolute(path))); }

  // For the page's own writes and for the tests: writes back whatever changed, then calls then.
  function syncFolder(then) {
    const done = enqueue(() => writeBack(null));
    if (then) done.then(() => then());
    return done;
  }

  if (broadcast) broadcast.onmessage = () => enqueue(refresh);
  // Opening a model reads it as it is stored now: what other tabs saved before counts no more.
  // The title names the model ("vek - car.gis").
  new MutationObserver(() => {
    const named = /- (.+\.gis)$/i.exec(document.title);
    if (!named) return;
    const lower = (VEK_FOLDER + '/' + named[1]).toLowerCase();
    for (const path of Array.from(othersWrote)) {
      if (path.toLowerCase() === lower) othersWrote.delete(path);
    }
  })
      .observe(
          document.querySelector('title'), {childList: true, characterData: true, subtree: true});
  window.addEventListener('focus', () => enqueue(refresh));
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') enqueue(refresh);
  });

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

  function entryNamed(name) {
    const lower = name.toLowerCase();
    return FS.readdir(VEK_FOLDER).find((n) => n.toLowerCase() === lower);
  }

  // Files chosen in the browser go into the working folder under their own names.
  async function addFiles(files) {
    const names = [];
    for (const file of files) {
      const name = file.name.replace(/[\\/]/g, '_');
      FS.writeFile(VEK_FOLDER + '/' + name, new Uint8Array(await file.arrayBuffer()));
      names.push(name);
    }
    await syncFolder();
    return names;
  }

  // The dialogue keeps 7 characters of a model's name: a longer one is stored under its first
  // 7, with its view list and export beside it, unless another model has that name already.
  const kBaseNameLength = 7;
  async function openModel(files) {
    const byBase = (f) => f.name.replace(/[\\/]/g, '_').replace(/\.(gis|img|rwx)$/i, '');
    const model = files.find((f) => /\.gis$/i.test(f.name));
    if (!model) {
      status('Choose the model file (".gis"), with its ".img" beside it.');
      return;
    }
    const base = byBase(model);
    const cut = base.substring(0, kBaseNameLength);
    const own = files.filter((f) => /\.(gis|img|rwx)$/i.test(f.name) && byBase(f) === base);
    const others = files.filter((f) => !own.includes(f));
    const renamed = cut !== base;
    if (renamed) {
      for (const f of own) {
        const extension = f.name.substring(f.name.length - 4);
        const taken = entryNamed(cut + extension);
        if (taken) {
          status(
              'The dialogue takes 7 characters of a name, and a model ' + taken +
              ' is here already: rename ' + model.name + ' to a free name of at most 7 ' +
              'characters and open it again.');
          return;
        }
      }
    }
    const names = [];
    for (const f of own) {
      const name = cut + f.name.substring(f.name.length - 4);
      FS.writeFile(VEK_FOLDER + '/' + name, new Uint8Array(await f.arrayBuffer()));
      names.push(name);
    }
    for (const name of await addFiles(others)) names.push(name);
    const said = renamed ? 'The dialogue takes 7 characters of a name: ' + model.name +
            ' is kept as ' + cut + '.gis. ' :
                           '';
    status(
        said + 'Added ' + names.join(', ') + '. Enter ' + cut +
        ' as the base file name when vek asks.');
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

  // What a replay wrote into its scratch folder: the files new or changed since the copy.
  function replayOutput() {
    const out = [];
    for (const pair of localTimes()) {
      const path = pair[0];
      const time = pair[1];
      if (copied.get(path) !== time) out.push(path);
    }
    return out.sort();
  }

  function downloadOutput() {
    const files = replayOutput();
    if (files.length === 0) {
      status('The replay has written nothing yet.');
      return;
    }
    for (const path of files) download(path);
    status('Downloaded ' + files.map((p) => p.split('/').pop()).join(', '));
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
    chooseFiles(document.getElementById('model-input'), openModel);
  });
  document.getElementById('download').addEventListener('click', downloadModel);
  outputButton.addEventListener('click', downloadOutput);

  // ---- Start and end ----

  // Only settings that touch no file come from the page's address. "script" and
  // "picgrab_script" give session scripts, "input" the dialogue's answers, one a line, typed at
  // the text screen: such a replay runs on a copy of the stored folder in memory, whose files
  // (the saved model, the shots, the event log "events.log") are never stored, and which
  // "Download output" fetches. No address can write or remove a stored file.
  function takeAddress() {
    // (Written without destructuring: Debian's emscripten parses the page's code with an old
    // JavaScript parser.)
    new URLSearchParams(location.search).forEach((value, key) => {
      if (key === 'script' || key === 'picgrab_script') {
        const program = key === 'script' ? 'VEK' : 'PICGRAB';
        const path = '/tmp/' + program.toLowerCase() + '.script';
        FS.writeFile(path, value);
        ENV[program + '_SCRIPT'] = path;
        scratch = true;
      } else if (key === 'input') {
        // Each line ends with Enter.
        const lines = value.split('\n');
        if (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
        lines.forEach((line) => {
          typedKeys += line + '\r';
        });
        scratch = true;
      } else if (key === 'VEK_SCALE' && /^[0-9]{1,2}$/.test(value) && +value >= 1 && +value <= 16) {
        ENV[key] = value;
      } else if (key === 'VEK_AUDIO' || key === 'VEK_MOUSE') {
        ENV[key] = value;
      }
    });
    if (scratch) {
      ENV.VEK_LOG = VEK_FOLDER + '/events.log';
      outputButton.hidden = false;
      status(
          'This replay from the page\'s address runs in a scratch folder: nothing it writes ' +
          'is kept. "Download output" fetches what it wrote.');
    }
  }

  function prepare() {
    // For the tests and for anyone poking at the page.
    Module.FS = FS;
    FS.mkdir(VEK_FOLDER);
    FS.chdir(VEK_FOLDER);
    // The program looks for its data beside its executable.
    try {
      FS.symlink(VEK_DATA_FOLDER + '/vek', '/proc/self/exe');
    } catch (e) {
      console.warn('no /proc/self/exe: ' + e);
    }
    takeAddress();
    addRunDependency('vek-folder');
    loadStored()
        .catch((error) => status('Could not read the files kept in the browser: ' + error))
        .then(() => {
          // A replay's log starts empty, whatever the stored folder held under its name.
          if (scratch && entryNamed('events.log')) FS.unlink(VEK_FOLDER + '/events.log');
          removeRunDependency('vek-folder');
        });
  }

  // Whether a changed model is open, as the program says.
  let unsaved = false;
  function setUnsaved(value) { unsaved = value; }

  // The program has ended: the page says so and waits for "Start again" (the button or any
  // key), which starts it afresh in the same folder.
  const ended = {code: null, runs: 1};
  function programEnded(code) {
    ended.code = code;
    unsaved = false;
    status(
        'vek has ended (exit code ' + code + '). "Start again" (or any key) starts it afresh.' +
        (note ? '\n' + note : ''));
    startAgainButton.hidden = false;
    return queue.then(() => new Promise((resolve) => {
                        const go = (event) => {
                          if (event.type === 'keydown' && (event.repeat || event.key === 'F12'))
                            return;
                          document.removeEventListener('keydown', go, true);
                          startAgainButton.removeEventListener('click', go);
                          startAgainButton.hidden = true;
                          ended.code = null;
                          ended.runs++;
                          note = '';
                          status('');
                          if (event.type === 'keydown') event.preventDefault();
                          resolve();
                        };
                        document.addEventListener('keydown', go, true);
                        startAgainButton.addEventListener('click', go);
                      }));
  }

  // Leaving the page cannot go through the quit path, which saves the model (closing the window
  // does): while a changed model is open, in any mode, the browser asks first.
  window.addEventListener('beforeunload', (event) => {
    syncFolder();
    if (unsaved) {
      event.preventDefault();
      event.returnValue = '';
    }
  });
  window.addEventListener('pagehide', () => syncFolder());
  // A program run in-process ends through an exception back to its caller: no error of the
  // page's.
  window.addEventListener('unhandledrejection', (event) => {
    if (event.reason && event.reason.name === 'ExitStatus') event.preventDefault();
  });
  window.addEventListener('error', (event) => {
    if (event.error && event.error.name === 'ExitStatus') event.preventDefault();
  });

  return {
    present,
    presentPart,
    textShown,
    setMode,
    shotTaken,
    tone,
    consoleWrite,
    nextTypedKey,
    yieldOnce,
    waitForInput,
    download,
    fileChanged,
    syncFolder,
    setUnsaved,
    prepare,
    programEnded,
    replayOutput,
    stats,
    shots,
    screen,
    ended,
    syncs,
    status,
    unsaved: () => unsaved,
    scratch: () => scratch,
    syncing: () => queued > 0,
  };
})();

// The preloaded data's loader has put its own step here already.
Module.preRun = Module.preRun || [];
Module.preRun.push(Module.vek.prepare);
Module.onRuntimeInitialized = () => {
  Module.vek.stats.mainStarted = performance.now();
  if (!Module.vek.scratch()) Module.vek.status('');
};
// A program that could not start (a bad setting) ends the module itself.
Module.onExit = (code) => {
  Module.vek.ended.code = code;
  Module.vek.status('vek could not start (exit code ' + code + ').');
};
Module.print = (text) => Module.vek.consoleWrite(text + '\n');
Module.printErr = (text) => {
  Module.vek.consoleWrite(text + '\n');
  console.error(text);
};
