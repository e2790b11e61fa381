import { TestBed } from '@angular/core/testing';
import { MatDialog, MatDialogModule, MatDialogState } from '@angular/material/dialog';
import { ReplaySubject } from 'rxjs';

import { DataService } from '../../services/data.service';
import { TransPipe } from '../../trans.pipe';
import { GlobalLoaderDialogComponent } from '../global-loader-dialog/global-loader-dialog.component';
import { GlobalLoaderWrapperComponent } from './global-loader-wrapper.component';

describe('GlobalLoaderWrapperComponent', () => {
  let busy: ReplaySubject<boolean>;
  let dialog: MatDialog;

  beforeEach(async () => {
    busy = new ReplaySubject<boolean>();
    await TestBed.configureTestingModule({
      declarations: [GlobalLoaderWrapperComponent, GlobalLoaderDialogComponent, TransPipe],
      imports: [MatDialogModule],
      providers: [{ provide: DataService, useValue: { loadingAnimation: busy } }],
    }).compileComponents();
    dialog = TestBed.inject(MatDialog);
    TestBed.createComponent(GlobalLoaderWrapperComponent).detectChanges();
  });

  afterEach(() => dialog.closeAll());

  // A dialog that has begun closing is gone for the user even while its exit animation runs.
  const spinnersShown = () =>
    dialog.openDialogs.filter((ref) => ref.getState() === MatDialogState.OPEN).length;

  const sequences = [
    { name: 'true, true, false, false: one spinner, then none', values: [true, true, false, false], open: [1, 1, 0, 0] },
    { name: 'false with nothing open does nothing', values: [false, true], open: [0, 1] },
    { name: 'a new true after a false opens a new spinner', values: [true, false, true], open: [1, 0, 1] },
  ];
  for (const s of sequences) {
    it(s.name, () => {
      const after = s.values.map((value) => {
        busy.next(value);
        return spinnersShown();
      });
      expect(after).toEqual(s.open);
    });
  }

  it('the spinner cannot be closed with the Escape key', () => {
    busy.next(true);
    expect(dialog.openDialogs[0].disableClose).toBe(true);
  });

  it('a spinner closed by a confirmation counts as gone: the next false closes nothing, the next true opens anew', () => {
    busy.next(true);
    const first = dialog.openDialogs[0];
    dialog.closeAll();
    busy.next(false);
    expect(spinnersShown()).toBe(0);
    busy.next(true);
    expect(spinnersShown()).toBe(1);
    expect(dialog.openDialogs.find((ref) => ref.getState() === MatDialogState.OPEN)).not.toBe(first);
  });
});
