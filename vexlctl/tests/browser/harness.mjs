// What the mixer page's browser tests and screenshots need: the simulated card in a temporary
// Windows directory, `vexlctl serve` on a free port, the real vexlctl beside it, and headless
// Chromium driven through puppeteer-core. Everything started here is ended by `close()`, also
// when the process is interrupted.
import {execFile, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

const binDir = process.env.VEXLOR_BIN_DIR || path.resolve(import.meta.dirname, '../../../build/bin');
const chromium = process.env.VEXLOR_CHROMIUM || '/usr/bin/chromium';

// Generous for a machine whose cores are busy with other builds; never a measure of speed.
export const PATIENCE_MS = 60000;

const running = new Set(); // child processes to end at exit

function endAll() {
  for (const child of running) {
    try {
      child.kill('SIGKILL');
    } catch (e) {
      // already gone
    }
  }
}
process.on('exit', endAll);
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) {
  process.on(signal, () => {
    endAll();
    process.exit(1);
  });
}

// Asks `condition` again and again until it gives a truthy value, which it returns.
export async function waitFor(what, condition, timeoutMs = PATIENCE_MS) {
  const deadline = Date.now() + timeoutMs;
  let last;
  for (;;) {
    try {
      const value = await condition();
      if (value) return value;
    } catch (e) {
      last = e;
    }
    if (Date.now() > deadline) {
      throw new Error(`gave up waiting for ${what}${last ? `: ${last.message}` : ''}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export class TMixerRig {
  // Installs `cards` simulated cards; `knobs` are entries of the card's knob file by section:
  // {Refuse: {SetMonitor: 'in.1.1'}}.
  constructor({cards = 2, knobs = {}} = {}) {
    this.FHome = fs.mkdtempSync(path.join(os.tmpdir(), 'vexlor-page-'));
    this.FWindows = path.join(this.FHome, 'WINDOWS');
    this.FEnv = {
      ...process.env,
      HOME: this.FHome,
      XDG_CONFIG_HOME: path.join(this.FHome, '.config'),
      VEXLOR_WINDOWS: this.FWindows,
    };
    this.FCards = cards;
    this.FKnobs = knobs;
    this.FServer = null;
    this.FBrowser = null;
  }

  get windowsDir() { return this.FWindows; }
  get url() { return `http://127.0.0.1:${this.FPort}/`; }
  get browser() { return this.FBrowser; }

  run(program, args) {
    return new Promise((resolve) => {
      execFile(path.join(binDir, program), args, {env: this.FEnv}, (error, stdout, stderr) => {
        resolve({code: error ? error.code : 0, stdout, stderr});
      });
    });
  }

  // `vexlctl ARGS`, failing on a non-zero exit.
  async vexlctl(...args) {
    const result = await this.run('vexlctl', args);
    if (result.code !== 0) {
      throw new Error(`vexlctl ${args.join(' ')} ended with ${result.code}: ${result.stderr}`);
    }
    return result.stdout;
  }

  // The settings of card `card` as `vexlctl show --json` gives them.
  async settings(card) {
    const document = JSON.parse(await this.vexlctl('show', '--json'));
    return document.cards.find((each) => each.card === card).settings;
  }

  async install() {
    const result = await this.run('vexlor-sim', ['install', '--cards', String(this.FCards)]);
    if (result.code !== 0) throw new Error(`vexlor-sim install: ${result.stderr}`);
    // The install writes every section; an entry goes under its section's line.
    const file = path.join(this.FWindows, 'SYSTEM', 'vexlsim.ini');
    let text = fs.readFileSync(file, 'latin1');
    for (const [section, entries] of Object.entries(this.FKnobs)) {
      const lines = Object.entries(entries).map(([key, value]) => `${key}=${value}\r\n`).join('');
      const header = `[${section}]\r\n`;
      if (!text.includes(header)) throw new Error(`the knob file has no section ${section}`);
      text = text.replace(header, header + lines);
    }
    fs.writeFileSync(file, text, 'latin1');
  }

  // The manager's language, as its menu stores it.
  setLanguage(language) {
    fs.writeFileSync(path.join(this.FWindows, 'Vexlormix.ini'), `[Vexlor]\r\nLanguage=${language}\r\n`);
  }

  // Starts `vexlctl serve` with `options` on a port the kernel chooses (it prints its address)
  // and waits until it answers.
  async startServer(...options) {
    const server = spawn(path.join(binDir, 'vexlctl'), ['serve', '--http', '127.0.0.1:0', ...options],
                         {env: this.FEnv, stdio: ['ignore', 'pipe', 'pipe']});
    running.add(server);
    const ended = new Promise((resolve) => server.once('exit', (code) => resolve(code ?? 'signal')));
    this.FServer = {process: server, ended};
    let output = '';
    let errors = '';
    let gone = null;
    ended.then((code) => { gone = code; });
    server.stdout.on('data', (chunk) => { output += chunk; });
    server.stderr.on('data', (chunk) => {
      errors += chunk;
      process.stderr.write(chunk);
    });
    const address = await waitFor('the server\'s address', () => {
      if (gone !== null) throw new Error(`vexlctl serve ended with ${gone}: ${errors}`);
      return output.match(/http:\/\/127\.0\.0\.1:(\d+)\//);
    });
    this.FPort = Number(address[1]);
    await waitFor('the server to answer', async () => {
      if (gone !== null) throw new Error(`vexlctl serve ended with ${gone}: ${errors}`);
      return (await fetch(`${this.url}api/info`)).status > 0;
    });
  }

  async stopServer() {
    if (!this.FServer) return;
    const {process: server, ended} = this.FServer;
    this.FServer = null;
    server.kill('SIGTERM');
    const timer = setTimeout(() => server.kill('SIGKILL'), 10000);
    await ended;
    clearTimeout(timer);
    running.delete(server);
  }

  async launchBrowser() {
    this.FProfile = fs.mkdtempSync(path.join(os.tmpdir(), 'vexlor-chromium-'));
    this.FBrowser = await puppeteer.launch({
      executablePath: chromium,
      headless: true,
      protocolTimeout: PATIENCE_MS * 3,
      args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync',
             `--user-data-dir=${this.FProfile}`],
    });
    const browserProcess = this.FBrowser.process();
    if (browserProcess) running.add(browserProcess);
    return this.FBrowser;
  }

  // A new token for `vexlctl serve --token`: its file and the token.
  async newToken() {
    const file = path.join(this.FHome, 'token');
    await this.vexlctl('serve', '--new-token', file);
    return {file, token: fs.readFileSync(file, 'utf8').trim()};
  }

  // A page of the browser showing the mixer, once it shows every card; `query` is added to the
  // address, `context` is a browser context of its own (a fresh cookie jar).
  async openPage(viewport = {width: 1280, height: 800}, {query = '', context} = {}) {
    const page = await (context || this.FBrowser).newPage();
    page.setDefaultTimeout(PATIENCE_MS);
    page.on('pageerror', (error) => process.stderr.write(`page error: ${error.message}\n`));
    await page.setViewport(viewport);
    await page.goto(this.url + query);
    await page.waitForSelector('body[data-loaded="true"]');
    return page;
  }

  async close() {
    if (this.FBrowser) {
      const browserProcess = this.FBrowser.process();
      await this.FBrowser.close().catch(() => {});
      if (browserProcess) running.delete(browserProcess);
      this.FBrowser = null;
    }
    await this.stopServer();
    for (const folder of [this.FProfile, this.FHome]) {
      if (folder) fs.rmSync(folder, {recursive: true, force: true});
    }
  }
}
