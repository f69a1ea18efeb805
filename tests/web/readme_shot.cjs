// Takes docs/web.png, the README's picture of the viewer in Chromium: the sample
// magazine's contents with the search dialog open over it. Run after
// `scripts/web.sh test` (which installs puppeteer-core into build-web/test-npm/):
//   node tests/web/readme_shot.cjs
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const http = require('node:http');
const {createRequire} = require('node:module');

const root = path.resolve(__dirname, '../..');
const web = path.join(root, 'build-web');
const puppeteer = createRequire(path.join(web, 'test-npm/node_modules/'))('puppeteer-core');
const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm'};

async function main() {
    const server = http.createServer((request, response) => {
        const file = path.join(web, new URL(request.url, 'http://localhost').pathname.slice(1) || 'index.html');
        if (!file.startsWith(web) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
            response.writeHead(404);
            return response.end();
        }
        response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
        fs.createReadStream(file).pipe(response);
    });
    await new Promise(resolve => server.listen(0, '127.0.0.1', resolve));
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quorle-chromium-'));
    const browser = await puppeteer.launch({
        executablePath: '/usr/bin/chromium', headless: true,
        userDataDir: profile,
        args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
               '--disable-sync', '--no-first-run'],
    });
    const page = await browser.newPage();
    await page.setViewport({width: 760, height: 540});
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html`);
    await page.waitForSelector('#dialogs .dialog');
    // Covers off, as a reader who has seen them would choose, saved and run.
    for (const label of await page.$$('#dialogs label')) {
        if ((await label.evaluate(l => l.textContent)) === 'nie') {
            await label.click();
            break;
        }
    }
    for (const button of await page.$$('#dialogs button.control')) {
        if ((await button.evaluate(b => b.textContent)) === 'Zapisz ustawienia i uruchom') await button.click();
    }
    await page.waitForFunction('window.quorleFrames > 90');
    await page.keyboard.press('F7');
    await page.waitForSelector('#dialogs select');
    for (const label of await page.$$('#dialogs label')) {
        if ((await label.evaluate(l => l.textContent)) === 'przeszukuj wszystko') await label.click();
    }
    await page.type('#dialogs input[type=text]', 'magazyn');
    await page.keyboard.press('Enter');
    await page.waitForFunction('window.quorleFrames > 120');
    await page.screenshot({path: path.join(root, 'docs/web.png')});
    await browser.close();
    server.close();
    fs.rmSync(profile, {recursive: true, force: true});
}

main().catch(e => {
    console.error(e);
    process.exit(1);
});
